#include "app/query/SessionBusCall.h"

#include <cstdlib>
#include <dbus/dbus.h>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace moorvane {

namespace {

// The names of AutomationBus, which lives in the Qt side of the program.
constexpr const char *serviceName = "app.moorvane.Moorvane";
constexpr const char *objectPath = "/app/moorvane/Moorvane";
constexpr const char *interfaceName = "app.moorvane.Moorvane.Automation";
constexpr int timeoutMilliseconds = 25 * 1000;

struct ConnectionCloser {
    void operator()(DBusConnection *connection) const {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};
struct MessageReleaser {
    void operator()(DBusMessage *message) const { dbus_message_unref(message); }
};
using Connection = std::unique_ptr<DBusConnection, ConnectionCloser>;
using Message = std::unique_ptr<DBusMessage, MessageReleaser>;

class Error {
public:
    Error() { dbus_error_init(&m_error); }
    ~Error() { dbus_error_free(&m_error); }
    Error(const Error &) = delete;
    Error &operator=(const Error &) = delete;

    DBusError *get() { return &m_error; }
    bool isSet() const { return dbus_error_is_set(&m_error); }
    std::string_view name() const { return m_error.name ? m_error.name : ""; }
    std::string_view message() const { return m_error.message ? m_error.message : ""; }

private:
    DBusError m_error;
};

// Where libdbus looks for the session bus without starting one: anything else would launch a
// bus just to find nobody on it.
bool sessionBusMayExist() {
    const char *address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address) {
        return true;
    }
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat info {};
    return runtime && *runtime && ::stat((std::string(runtime) + "/bus").c_str(), &info) == 0;
}

// Errors that mean nobody is there to answer, rather than an answer.
bool meansNobodyAnswered(std::string_view name) {
    for (const std::string_view unreachable :
         {DBUS_ERROR_SERVICE_UNKNOWN, DBUS_ERROR_NAME_HAS_NO_OWNER, DBUS_ERROR_NO_REPLY,
          DBUS_ERROR_TIMEOUT, DBUS_ERROR_TIMED_OUT, DBUS_ERROR_DISCONNECTED, DBUS_ERROR_NO_SERVER,
          DBUS_ERROR_UNKNOWN_OBJECT, DBUS_ERROR_UNKNOWN_METHOD, DBUS_ERROR_UNKNOWN_INTERFACE}) {
        if (name == unreachable) {
            return true;
        }
    }
    return false;
}

} // namespace

SessionBusCall::Result SessionBusCall::callReturningString(const char *method) {
    Result result;
    if (!sessionBusMayExist()) {
        return result;
    }
    Error error;
    // A private connection: closing it at the end is this caller's own business.
    const Connection connection(dbus_bus_get_private(DBUS_BUS_SESSION, error.get()));
    if (!connection) {
        return result;
    }
    dbus_connection_set_exit_on_disconnect(connection.get(), FALSE);
    const Message call(
        dbus_message_new_method_call(serviceName, objectPath, interfaceName, method));
    if (!call) {
        return result;
    }
    // Only a running application is asked; none is ever started for the call.
    dbus_message_set_auto_start(call.get(), FALSE);
    const Message reply(dbus_connection_send_with_reply_and_block(
        connection.get(), call.get(), timeoutMilliseconds, error.get()));
    if (!reply) {
        if (error.isSet() && !meansNobodyAnswered(error.name())) {
            result.kind = Result::Kind::refused;
            result.errorName = error.name();
            result.text = error.message();
        }
        return result;
    }
    const char *text = nullptr;
    if (dbus_message_get_args(reply.get(), error.get(), DBUS_TYPE_STRING, &text,
                              DBUS_TYPE_INVALID) &&
        text) {
        result.kind = Result::Kind::answered;
        result.text = text;
    }
    return result;
}

} // namespace moorvane
