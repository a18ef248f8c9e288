/*
 * Addresses one Plank dock on a D-Bus connection by its dock name. It derives the bus names and
 * start arguments for that dock and finds which of those names a running instance owns. quit()
 * blocks for up to callTimeoutMs, while persistentApplications() returns the call still pending.
 */
#include "platform/linux/plank/PlankBus.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantMap>

namespace moorvane {

namespace {

const QString plankName = QStringLiteral("net.launchpad.plank");
const QString firstDock = QStringLiteral("dock1");

} // namespace

PlankBus::PlankBus(const QDBusConnection &connection, const QString &dock)
    : m_connection(connection)
    , m_dock(dock) {}

QString PlankBus::serviceName() const {
    return serviceNames().constFirst();
}

QStringList PlankBus::serviceNames() const {
    const QString named = plankName + QLatin1Char('.') + m_dock;
    // For "dock2" this gives only "net.launchpad.plank.dock2". For "dock1" it gives the plain name
    // first, then "net.launchpad.plank.dock1", so serviceName() is the plain one.
    return m_dock == firstDock ? QStringList{plankName, named} : QStringList{named};
}

QStringList PlankBus::startArguments() const {
    // dock1 is what Plank runs without arguments, so it needs no "-n".
    return m_dock == firstDock ? QStringList{} : QStringList{QStringLiteral("-n"), m_dock};
}

QString PlankBus::runningName() const {
    // With no connection, nothing counts as running, so isRunning() is false.
    if (!m_connection.isConnected() || !m_connection.interface()) {
        return {};
    }
    // Checked in serviceNames() order, so for dock1 the plain name wins when both are owned.
    for (const QString &name : serviceNames()) {
        if (m_connection.interface()->isServiceRegistered(name).value()) {
            return name;
        }
    }
    return {};
}

bool PlankBus::quit() const {
    // GApplication's object path is its ID with the dots as slashes.
    const QString applicationPath =
        QLatin1Char('/') + QString(serviceName()).replace(QLatin1Char('.'), QLatin1Char('/'));
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), applicationPath,
                                                       QStringLiteral("org.gtk.Actions"),
                                                       QStringLiteral("Activate"));
    // The action's parameter: an empty array of variants (av), as GApplication's own callers
    // send for an action without one.
    QDBusArgument noParameter;
    noParameter.beginArray(QMetaType::fromType<QDBusVariant>());
    noParameter.endArray();
    // Activate takes (s av a{sv}): the action name, its parameters and empty platform data.
    call << QStringLiteral("quit") << QVariant::fromValue(noParameter) << QVariantMap{};
    const QDBusMessage reply = m_connection.call(call, QDBus::Block, callTimeoutMs);
    // An error reply, or no answer within the timeout, counts as refused.
    return reply.type() == QDBusMessage::ReplyMessage;
}

QDBusPendingCall PlankBus::persistentApplications() const {
    const QString name = runningName();
    const QDBusMessage call = QDBusMessage::createMethodCall(
        name.isEmpty() ? serviceName() : name, QStringLiteral("/net/launchpad/plank/") + m_dock,
        QStringLiteral("net.launchpad.plank.Items"), QStringLiteral("GetPersistentApplications"));
    return m_connection.asyncCall(call, callTimeoutMs);
}

} // namespace moorvane
