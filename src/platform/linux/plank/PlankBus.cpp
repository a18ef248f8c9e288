#include "platform/linux/plank/PlankBus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QVariantList>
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
    return m_dock == firstDock ? plankName : plankName + QLatin1Char('.') + m_dock;
}

bool PlankBus::isRunning() const {
    if (!m_connection.isConnected() || !m_connection.interface()) {
        return false;
    }
    return m_connection.interface()->isServiceRegistered(serviceName()).value();
}

bool PlankBus::quit() const {
    // GApplication's object path is its ID with the dots as slashes.
    const QString applicationPath =
        QLatin1Char('/') + QString(serviceName()).replace(QLatin1Char('.'), QLatin1Char('/'));
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), applicationPath,
                                                       QStringLiteral("org.gtk.Actions"),
                                                       QStringLiteral("Activate"));
    call << QStringLiteral("quit") << QVariant::fromValue(QList<QDBusVariant>{}) << QVariantMap{};
    const QDBusMessage reply = m_connection.call(call, QDBus::Block, callTimeoutMs);
    return reply.type() == QDBusMessage::ReplyMessage;
}

QDBusPendingCall PlankBus::persistentApplications() const {
    const QDBusMessage call = QDBusMessage::createMethodCall(
        serviceName(), QStringLiteral("/net/launchpad/plank/") + m_dock,
        QStringLiteral("net.launchpad.plank.Items"), QStringLiteral("GetPersistentApplications"));
    return m_connection.asyncCall(call, callTimeoutMs);
}

} // namespace moorvane
