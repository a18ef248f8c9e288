#include "platform/linux/desktop/LinuxAccessibilitySettings.h"

#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMetaType>

namespace moorvane {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString animationGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationKey = QStringLiteral("enable-animations");

// Long enough for a running portal, short enough that a hung one does not freeze a window.
constexpr int portalTimeoutMs = 200;

bool forcedByEnvironment() {
    return qEnvironmentVariable("MOORVANE_REDUCE_MOTION") == QLatin1String("1");
}

// ReadOne answers with the value in a variant; the older Read wraps that variant in another.
std::optional<bool> reduceMotionFrom(QVariant value) {
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    if (value.metaType() != QMetaType::fromType<bool>()) {
        return std::nullopt;
    }
    return !value.toBool();
}

bool timedOut(const QDBusMessage &reply) {
    if (reply.type() != QDBusMessage::ErrorMessage) {
        return false;
    }
    const QDBusError::ErrorType error = QDBusError(reply).type();
    return error == QDBusError::NoReply || error == QDBusError::Timeout ||
           error == QDBusError::TimedOut;
}

} // namespace

LinuxAccessibilitySettings::LinuxAccessibilitySettings(QObject *parent)
    : LinuxAccessibilitySettings(QDBusConnection::sessionBus(), parent) {}

LinuxAccessibilitySettings::LinuxAccessibilitySettings(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus) {
    if (m_bus.isConnected()) {
        // QtDBus matches a named slot's argument types by their registered names: in a process
        // that has not registered QDBusVariant yet, the connection fails without a word.
        qRegisterMetaType<QDBusVariant>();
        // QtDBus delivers signals to named slots only. Naming the service makes the bus pass on
        // the portal's own signals and no other client's.
        if (!m_bus.connect(portalService, portalPath, settingsInterface,
                           QStringLiteral("SettingChanged"), this,
                           SLOT(portalSettingChanged(QString, QString, QDBusVariant)))) {
            qWarning("Moorvane cannot follow the desktop's reduce-motion setting: %s",
                     qPrintable(m_bus.lastError().message()));
        }
    }
}

bool LinuxAccessibilitySettings::reduceMotion() const {
    if (forcedByEnvironment()) {
        return true;
    }
    if (m_reduceMotion || !m_bus.isConnected()) {
        return m_reduceMotion.value_or(false);
    }
    QDBusMessage reply = readFromPortal(QStringLiteral("ReadOne"));
    if (reply.type() == QDBusMessage::ErrorMessage &&
        QDBusError(reply).type() == QDBusError::UnknownMethod) {
        // Portals before version 2 have only Read.
        reply = readFromPortal(QStringLiteral("Read"));
    }
    if (timedOut(reply)) {
        // A portal still starting up answers a later question.
        return false;
    }
    const QList<QVariant> arguments = reply.arguments();
    m_reduceMotion = reply.type() == QDBusMessage::ReplyMessage && arguments.size() == 1
                         ? reduceMotionFrom(arguments.constFirst()).value_or(false)
                         : false;
    return *m_reduceMotion;
}

QDBusMessage LinuxAccessibilitySettings::readFromPortal(const QString &method) const {
    QDBusMessage call =
        QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, method);
    call << animationGroup << animationKey;
    return m_bus.call(call, QDBus::Block, portalTimeoutMs);
}

void LinuxAccessibilitySettings::portalSettingChanged(const QString &group, const QString &key,
                                                      const QDBusVariant &value) {
    if (group != animationGroup || key != animationKey) {
        return;
    }
    m_reduceMotion = reduceMotionFrom(value.variant()).value_or(false);
}

} // namespace moorvane
