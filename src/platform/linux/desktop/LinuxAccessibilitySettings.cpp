/*
 * Answers motion, transparency and colour-scheme questions from three layers in order: an
 * environment variable, then the optional user defaults, then the cached portal answers that
 * desktop() returns. The first desktop() call blocks on one ReadAll of both portal groups for at
 * most portalTimeoutMs; a timeout leaves the cache unanswered so the next question asks again,
 * while any other outcome ends the asking. After that only the SettingChanged signal, connected in
 * the constructor, updates the cache, and it posts a change notice only when an answer actually
 * differs.
 */
#include "platform/linux/desktop/LinuxAccessibilitySettings.h"

#include "platform/UserDefaults.h"
#include "platform/linux/desktop/DesktopPortal.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QMap>
#include <QMetaType>
#include <QVariantMap>

namespace moorvane {

namespace {

using platform::ColorScheme;
using SettingsTree = QMap<QString, QVariantMap>;

// These strings must match the portal's group and key names exactly: readAllFromPortal asks for
// both groups, and desktop() and portalSettingChanged look the keys up by them.
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString animationGroup = QStringLiteral("org.gnome.desktop.interface");
const QString animationKey = QStringLiteral("enable-animations");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
const QString contrastKey = QStringLiteral("contrast");

// Long enough for a running portal, short enough that a hung one does not freeze a window.
constexpr int portalTimeoutMs = 200;

// Only the exact text "1" forces; "true", "yes" or "0" leave the decision to the next layer.
bool forcedByEnvironment(const char *name) {
    return qEnvironmentVariable(name) == QLatin1String("1");
}

// Any other text, the empty string included, gives nullopt so the caller falls through to the next
// source.
std::optional<ColorScheme> schemeNamed(const QString &name) {
    if (name == QLatin1String("dark")) {
        return ColorScheme::dark;
    }
    if (name == QLatin1String("light")) {
        return ColorScheme::light;
    }
    return std::nullopt;
}

// Signals carry the value in a variant; the older Read wrapped that variant in another.
QVariant unwrapped(QVariant value) {
    // The loop strips any depth of wrapping, so Read's doubly wrapped value takes two passes and a
    // signal's value one.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

std::optional<bool> booleanFrom(const QVariant &wrapped) {
    const QVariant value = unwrapped(wrapped);
    // A value of any other type, such as an integer 0 or a string, counts as not stated instead of
    // being converted.
    if (value.metaType() != QMetaType::fromType<bool>()) {
        return std::nullopt;
    }
    return value.toBool();
}

// The portal's enumerations are 32-bit unsigned; a few backends send signed integers.
std::optional<uint> enumerationFrom(const QVariant &wrapped) {
    const QVariant value = unwrapped(wrapped);
    if (value.metaType() == QMetaType::fromType<uint>()) {
        return value.toUInt();
    }
    // A negative signed value is rejected, e.g. int -1 gives nullopt, while int 2 becomes uint 2.
    if (value.metaType() == QMetaType::fromType<int>() && value.toInt() >= 0) {
        return static_cast<uint>(value.toInt());
    }
    return std::nullopt;
}

// 0 states no preference, 1 asks for dark and 2 for light.
std::optional<ColorScheme> schemeFrom(const QVariant &value) {
    // value_or(0) folds an unreadable value into no preference, so a string answers nullopt just
    // as 0 does; values above 2 also land in default.
    switch (enumerationFrom(value).value_or(0)) {
    case 1:
        return ColorScheme::dark;
    case 2:
        return ColorScheme::light;
    default:
        return std::nullopt;
    }
}

// 0 states no preference, 1 asks for higher contrast.
std::optional<bool> highContrastFrom(const QVariant &value) {
    const std::optional<uint> contrast = enumerationFrom(value);
    if (!contrast) {
        return std::nullopt;
    }
    // Any readable value other than 1, e.g. 0 or 2, gives false: stated, but not high contrast,
    // unlike nullopt for an unreadable value.
    return *contrast == 1;
}

bool timedOut(const QDBusMessage &reply) {
    if (reply.type() != QDBusMessage::ErrorMessage) {
        return false;
    }
    // Only these three error types count as too slow; any other error, such as no service of that
    // name, is a final answer.
    const QDBusError::ErrorType error = QDBusError(reply).type();
    return error == QDBusError::NoReply || error == QDBusError::Timeout ||
           error == QDBusError::TimedOut;
}

} // namespace

LinuxAccessibilitySettings::LinuxAccessibilitySettings(const platform::UserDefaults *overrides,
                                                       QObject *parent)
    : LinuxAccessibilitySettings(QDBusConnection::sessionBus(), overrides, parent) {}

LinuxAccessibilitySettings::LinuxAccessibilitySettings(const QDBusConnection &bus,
                                                       const platform::UserDefaults *overrides,
                                                       QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_overrides(overrides) {
    // Without a connected bus no signal is connected and desktop() never asks, so every desktop
    // answer stays absent.
    if (m_bus.isConnected()) {
        // QtDBus matches a named slot's argument types by their registered names: in a process
        // that has not registered QDBusVariant yet, the connection fails without a word.
        qRegisterMetaType<QDBusVariant>();
        // qdbus_cast in desktop() needs this type registered to demarshal ReadAll's a{sa{sv}}
        // reply.
        qDBusRegisterMetaType<SettingsTree>();
        // QtDBus delivers signals to named slots only. Naming the service makes the bus pass on
        // the portal's own signals and no other client's.
        if (!m_bus.connect(DesktopPortal::service, DesktopPortal::path, settingsInterface,
                           QStringLiteral("SettingChanged"), this,
                           SLOT(portalSettingChanged(QString, QString, QDBusVariant)))) {
            // A failed connection only loses later changes; the first ReadAll still fills the
            // cache.
            qWarning("Moorvane cannot follow the desktop's appearance settings: %s",
                     qPrintable(m_bus.lastError().message()));
        }
    }
}

bool LinuxAccessibilitySettings::reduceMotion() const {
    if (forcedByEnvironment("MOORVANE_REDUCE_MOTION")) {
        return true;
    }
    if (m_overrides) {
        if (const QVariant chosen = m_overrides->value(QStringLiteral("reduceMotion"));
            chosen.isValid()) {
            // An invalid QVariant means the setting is unset and the desktop decides; a set value
            // is read with toBool whatever its type.
            return chosen.toBool();
        }
    }
    // An absent answer allows motion; e.g. enable-animations false gives reduceMotion true.
    const std::optional<bool> animations = desktop().animations;
    return animations ? !*animations : false;
}

bool LinuxAccessibilitySettings::reduceTransparency() const {
    if (forcedByEnvironment("MOORVANE_REDUCE_TRANSPARENCY")) {
        return true;
    }
    if (m_overrides) {
        if (const QVariant chosen = m_overrides->value(QStringLiteral("reduceTransparency"));
            chosen.isValid()) {
            return chosen.toBool();
        }
    }
    // A desktop asking for higher contrast also reduces transparency; no answer means false.
    return desktop().highContrast.value_or(false);
}

std::optional<platform::ColorScheme> LinuxAccessibilitySettings::colorScheme() const {
    if (const std::optional<ColorScheme> forced =
            schemeNamed(qEnvironmentVariable("MOORVANE_COLOR_SCHEME"))) {
        return forced;
    }
    if (m_overrides) {
        // An unset or unrecognised colorScheme setting falls through to the desktop.
        if (const std::optional<ColorScheme> chosen =
                schemeNamed(m_overrides->value(QStringLiteral("colorScheme")).toString())) {
            return chosen;
        }
    }
    return desktop().colorScheme;
}

void LinuxAccessibilitySettings::setChangeHandler(const ChangeHandler &handler) {
    m_changes.setHandler(handler);
}

const LinuxAccessibilitySettings::DesktopAnswers &LinuxAccessibilitySettings::desktop() const {
    // The cache is mutable so this const query can fill it; once answered, no further bus call is
    // made from here.
    if (m_portalAnswered || !m_bus.isConnected()) {
        return m_desktop;
    }
    // Blocks the calling thread for up to portalTimeoutMs.
    const QDBusMessage reply = readAllFromPortal();
    if (timedOut(reply)) {
        // A portal still starting up answers a later question.
        return m_desktop;
    }
    // Set before checking the reply, so a missing or failing portal is not asked again on every
    // question.
    m_portalAnswered = true;
    const QList<QVariant> arguments = reply.arguments();
    // The reply must hold exactly one argument still in marshalled form, which is what qdbus_cast
    // expects.
    if (reply.type() != QDBusMessage::ReplyMessage || arguments.size() != 1 ||
        arguments.constFirst().metaType() != QMetaType::fromType<QDBusArgument>()) {
        // No portal, or one that cannot tell: the desktop states nothing.
        return m_desktop;
    }
    // A missing group gives an empty map and a missing key an invalid variant, both of which parse
    // to nullopt.
    const SettingsTree tree = qdbus_cast<SettingsTree>(arguments.constFirst());
    const QVariantMap interface = tree.value(animationGroup);
    const QVariantMap appearance = tree.value(appearanceGroup);
    m_desktop.animations = booleanFrom(interface.value(animationKey));
    m_desktop.colorScheme = schemeFrom(appearance.value(colorSchemeKey));
    m_desktop.highContrast = highContrastFrom(appearance.value(contrastKey));
    return m_desktop;
}

QDBusMessage LinuxAccessibilitySettings::readAllFromPortal() const {
    QDBusMessage call = QDBusMessage::createMethodCall(
        DesktopPortal::service, DesktopPortal::path, settingsInterface, QStringLiteral("ReadAll"));
    // The namespace list limits the reply to the two groups this class reads.
    call << QStringList{animationGroup, appearanceGroup};
    return m_bus.call(call, QDBus::Block, portalTimeoutMs);
}

void LinuxAccessibilitySettings::portalSettingChanged(const QString &group, const QString &key,
                                                      const QDBusVariant &value) {
    // Kept to compare against, so a repeated value posts no notice.
    const DesktopAnswers before = m_desktop;
    if (group == animationGroup && key == animationKey) {
        m_desktop.animations = booleanFrom(value.variant());
    } else if (group == appearanceGroup && key == colorSchemeKey) {
        m_desktop.colorScheme = schemeFrom(value.variant());
    } else if (group == appearanceGroup && key == contrastKey) {
        m_desktop.highContrast = highContrastFrom(value.variant());
    } else {
        // Other keys and groups change nothing and post no notice.
        return;
    }
    if (m_desktop != before) {
        m_changes.post();
    }
}

} // namespace moorvane
