#pragma once

#include "platform/AccessibilitySettings.h"
#include "ui/style/Motion.h"

#include <QObject>
#include <QPalette>
#include <optional>

namespace moorvane {

namespace platform {
class AccessibilityAnnouncer;
}

// What the kit asks of the desktop, in one place that tells every window when it changes:
// the light or dark appearance, reduce motion and reduce transparency, and the screen reader.
//
// Until the application attaches the desktop's services, the desktop states nothing: the
// appearance follows the application palette, motion and transparency are allowed, and
// nothing is announced. When the desktop states an appearance the palette does not show (a Qt
// theme that follows no dark mode), the application palette is replaced by one of that
// appearance, and given back when the desktop and the palette agree again.
class StyleEnvironment final : public QObject {
    Q_OBJECT

public:
    // The desktop's services, attached for as long as this lives.
    class Attachment {
    public:
        Attachment(platform::AccessibilitySettings *settings,
                   platform::AccessibilityAnnouncer *announcer);
        ~Attachment();
        Attachment(const Attachment &) = delete;
        Attachment &operator=(const Attachment &) = delete;
    };

    // Made on first use; it lives as long as the application object.
    static StyleEnvironment &instance();

    // Follows these services from now on; either may be null. They must stay alive until
    // detached.
    void attach(platform::AccessibilitySettings *settings,
                platform::AccessibilityAnnouncer *announcer);
    void detach();

    platform::ColorScheme colorScheme() const;
    bool reduceMotion() const;
    bool reduceTransparency() const;
    // `motion`, or none when the user asked for less motion: the change then happens at once.
    std::optional<Motion> unlessReduced(const Motion &motion) const;

    void announce(const QString &text) const;

    // The appearance of a palette: dark when its window is darker than its text.
    static platform::ColorScheme schemeOf(const QPalette &palette);

Q_SIGNALS:
    // The appearance, reduce motion or reduce transparency changed.
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Preferences {
        platform::ColorScheme scheme = platform::ColorScheme::light;
        bool reduceMotion = false;
        bool reduceTransparency = false;

        bool operator==(const Preferences &) const = default;
    };

    explicit StyleEnvironment(QObject *parent);
    Preferences preferences() const;
    void refresh();
    void showStatedScheme();
    void setApplicationPalette(const QPalette &palette);

    platform::AccessibilitySettings *m_settings = nullptr;
    platform::AccessibilityAnnouncer *m_announcer = nullptr;
    Preferences m_last;
    // The application palette as it was before the kit replaced it.
    std::optional<QPalette> m_ownPalette;
    bool m_settingPalette = false;
};

} // namespace moorvane
