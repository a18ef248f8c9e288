#include "app/AutomationClient.h"

#include "app/AutomationBus.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QFileInfo>

namespace moorvane {

namespace {

// A switch may wait for the user to answer a dialog in the running application.
constexpr int switchTimeout = 10 * 60 * 1000;
constexpr int queryTimeout = 25 * 1000;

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

QString AutomationClient::Reply::text(qsizetype index) const {
    return index < values.size() ? values.at(index).toString() : QString();
}

AutomationClient::AutomationClient() {
    if (!QCoreApplication::instance()) {
        m_application = std::make_unique<QCoreApplication>(applicationArgc, applicationArgv);
    }
    AutomationBus::registerTypes();
}

AutomationClient::~AutomationClient() = default;

AutomationClient::Reply AutomationClient::call(const QString &method, const QVariantList &arguments,
                                               int timeoutMilliseconds) {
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
    if (answer.type() == QDBusMessage::ReplyMessage) {
        reply.kind = Reply::Kind::answered;
        reply.values = answer.arguments();
        return reply;
    }
    const QDBusError error(answer);
    if (meansNobodyAnswered(error)) {
        return reply;
    }
    reply.kind = Reply::Kind::refused;
    reply.errorName = answer.errorName();
    reply.message = answer.errorMessage();
    return reply;
}

AutomationClient::Reply AutomationClient::useDock(const QString &id) {
    return call(QStringLiteral("UseDock"), {id}, switchTimeout);
}

AutomationClient::Reply AutomationClient::nextDock() {
    return call(QStringLiteral("NextDock"), {}, switchTimeout);
}

AutomationClient::Reply AutomationClient::currentDock() {
    return call(QStringLiteral("CurrentDock"), {}, queryTimeout);
}

AutomationClient::Reply AutomationClient::focusChanged(const QString &id) {
    return call(QStringLiteral("FocusChanged"), {id}, switchTimeout);
}

AutomationClient::Reply AutomationClient::status() {
    return call(QStringLiteral("Status"), {}, queryTimeout);
}

AutomationClient::Reply AutomationClient::list() {
    return call(QStringLiteral("List"), {}, queryTimeout);
}

AutomationClient::Reply AutomationClient::present() {
    return call(QStringLiteral("Present"), {}, queryTimeout);
}

AutomationClient::Reply AutomationClient::quit() {
    return call(QStringLiteral("Quit"), {}, queryTimeout);
}

std::optional<QList<DockEntity>> AutomationClient::docks() {
    const Reply reply = call(QStringLiteral("Docks"), {}, queryTimeout);
    if (!reply.answered() || reply.values.isEmpty()) {
        return std::nullopt;
    }
    QList<DockEntity> entities;
    reply.values.constFirst().value<QDBusArgument>() >> entities;
    return entities;
}

} // namespace moorvane
