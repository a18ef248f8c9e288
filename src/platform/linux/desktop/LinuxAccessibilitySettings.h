#pragma once

#include "platform/AccessibilitySettings.h"
#include "platform/linux/desktop/DeferredChangeNotice.h"

#include <QDBusConnection>
#include <QObject>
#include <optional>

class QDBusMessage;
class QDBusVariant;

namespace moorvane {

namespace platform {
class UserDefaults;
}

// The desktop's appearance and accessibility preferences as the settings portal publishes
// them: "enable-animations" of org.gnome.desktop.interface for motion, and "color-scheme" and
// "contrast" of org.freedesktop.appearance for the light or dark appearance and for solid
// backgrounds. The first question asks the portal for all three at once (a fifth of a second
// at most); the answers are kept and follow the portal's change signal, and a portal too slow
// to answer is asked again next time. Without a bus or a portal the desktop states nothing:
// motion and transparency are allowed and the palette decides the appearance.
//
// For desktops that say nothing, two overrides decide before the desktop: first the
// environment (MOORVANE_REDUCE_MOTION=1, MOORVANE_REDUCE_TRANSPARENCY=1,
// MOORVANE_COLOR_SCHEME=light or dark), then Moorvane's own settings "reduceMotion",
// "reduceTransparency" (booleans) and "colorScheme" ("light" or "dark") when they are set.
class LinuxAccessibilitySettings final : public QObject, public platform::AccessibilitySettings {
    Q_OBJECT

public:
    // `overrides` may be null, and must outlive this object otherwise.
    explicit LinuxAccessibilitySettings(const platform::UserDefaults *overrides = nullptr,
                                        QObject *parent = nullptr);
    explicit LinuxAccessibilitySettings(const QDBusConnection &bus,
                                        const platform::UserDefaults *overrides = nullptr,
                                        QObject *parent = nullptr);

    bool reduceMotion() const override;
    bool reduceTransparency() const override;
    std::optional<platform::ColorScheme> colorScheme() const override;
    void setChangeHandler(const ChangeHandler &handler) override;

private Q_SLOTS:
    void portalSettingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    // What the portal said; each absent while it has not said it.
    struct DesktopAnswers {
        std::optional<bool> animations;
        std::optional<platform::ColorScheme> colorScheme;
        std::optional<bool> highContrast;

        bool operator==(const DesktopAnswers &) const = default;
    };

    const DesktopAnswers &desktop() const;
    QDBusMessage readAllFromPortal() const;

    QDBusConnection m_bus;
    const platform::UserDefaults *m_overrides;
    mutable DesktopAnswers m_desktop;
    // False until the portal has answered, or when there is none to ask.
    mutable bool m_portalAnswered = false;
    DeferredChangeNotice m_changes;
};

} // namespace moorvane
