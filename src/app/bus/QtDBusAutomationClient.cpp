/*
 * Implements the automation client by sending blocking method calls on the session bus to the
 * running application's well-known name; every request goes through call(). call sorts the result
 * three ways. It returns an answered reply with its values, an empty reply when nobody could
 * answer, or a refused reply carrying the bus error's name and message. Switch requests get a long
 * timeout because they may wait on a dialog, while queries get a short one.
 */
#include "app/bus/QtDBusAutomationClient.h"

#include "app/AutomationBus.h"
#include "app/bus/DockEntityMarshalling.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QFileInfo>

namespace moorvane {

namespace {

// A switch may wait for the user to answer a dialog in the running application.
constexpr int switchTimeout = 10 * 60 * 1000;
// 25 000 ms, for calls that only read state, present or quit.
constexpr int queryTimeout = 25 * 1000;

// QCoreApplication needs argc and argv to stay valid for its lifetime, hence static storage.
int applicationArgc = 1;
char applicationName[] = "moorvane";
char *applicationArgv[] = {applicationName, nullptr};

// Where libdbus itself looks for the session bus; anything else would start one.
bool sessionBusMayExist() {
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return true;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime + QStringLiteral("/bus")).exists();
}

// These error types mean the name has no owner or the owner did not answer in time. call treats
// them as no application running, not as a refusal.
bool meansNobodyAnswered(const QDBusError &error) {
    switch (error.type()) {
    case QDBusError::ServiceUnknown:
    case QDBusError::NoServer:
    case QDBusError::Disconnected:
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
        return true;
    default:
        return false;
    }
}

} // namespace

QtDBusAutomationClient::QtDBusAutomationClient() {
    // An existing application object is used as it is; one is made and owned here only when there
    // is none.
    if (!QCoreApplication::instance()) {
        m_application = std::make_unique<QCoreApplication>(applicationArgc, applicationArgv);
    }
    // Registers the marshalling that lets the Docks reply be read as a list of DockEntity.
    DockEntityMarshalling::registerTypes();
}

QtDBusAutomationClient::~QtDBusAutomationClient() = default;

AutomationClient::Reply QtDBusAutomationClient::call(const QString &method,
                                                     const QVariantList &arguments,
                                                     int timeoutMilliseconds) {
    // Returns the same default Reply used below when nobody answers, so having no bus and having
    // no running application read alike to callers.
    if (!sessionBusMayExist()) {
        return {};
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return {};
    }
    QDBusMessage message =
        QDBusMessage::createMethodCall(AutomationBus::serviceName, AutomationBus::objectPath,
                                       AutomationBus::interfaceName, method);
    message.setArguments(arguments);
    // Never start an application through bus activation: only a running one is asked.
    message.setAutoStartService(false);
    const QDBusMessage answer = bus.call(message, QDBus::Block, timeoutMilliseconds);
    Reply reply;
    // Only a proper reply message counts as answered; an error message falls through to the checks
    // below.
    if (answer.type() == QDBusMessage::ReplyMessage) {
        reply.kind = Reply::Kind::answered;
        reply.values = answer.arguments();
        return reply;
    }
    const QDBusError error(answer);
    if (meansNobodyAnswered(error)) {
        return reply;
    }
    // Any other error means the application was reached but rejected the call. Its name is what
    // SwitchResult compares with missingError.
    reply.kind = Reply::Kind::refused;
    reply.errorName = answer.errorName();
    reply.message = answer.errorMessage();
    return reply;
}

AutomationClient::Reply QtDBusAutomationClient::useDock(const QString &id) {
    return call(QStringLiteral("UseDock"), {id}, switchTimeout);
}

AutomationClient::Reply QtDBusAutomationClient::nextDock() {
    return call(QStringLiteral("NextDock"), {}, switchTimeout);
}

AutomationClient::Reply QtDBusAutomationClient::currentDock() {
    return call(QStringLiteral("CurrentDock"), {}, queryTimeout);
}

AutomationClient::Reply QtDBusAutomationClient::focusChanged(const QString &id) {
    return call(QStringLiteral("FocusChanged"), {id}, switchTimeout);
}

AutomationClient::Reply QtDBusAutomationClient::status() {
    return call(QStringLiteral("Status"), {}, queryTimeout);
}

AutomationClient::Reply QtDBusAutomationClient::list() {
    return call(QStringLiteral("List"), {}, queryTimeout);
}

AutomationClient::Reply QtDBusAutomationClient::present() {
    return call(QStringLiteral("Present"), {}, queryTimeout);
}

AutomationClient::Reply QtDBusAutomationClient::quit() {
    return call(QStringLiteral("Quit"), {}, queryTimeout);
}

std::optional<QList<DockEntity>> QtDBusAutomationClient::docks() {
    const Reply reply = call(QStringLiteral("Docks"), {}, queryTimeout);
    // An answer without values is treated like no answer at all.
    if (!reply.answered() || reply.values.isEmpty()) {
        return std::nullopt;
    }
    QList<DockEntity> entities;
    // The first value arrives as a QDBusArgument and is read with the operator that
    // DockEntityMarshalling registered.
    reply.values.constFirst().value<QDBusArgument>() >> entities;
    return entities;
}

} // namespace moorvane

// The loader takes ownership at once (AutomationClient::load).
extern "C" Q_DECL_EXPORT moorvane::AutomationClient *moorvane_create_automation_client() {
    return new moorvane::QtDBusAutomationClient();
}
