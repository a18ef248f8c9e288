#pragma once

#include "core/switching/SwitchNotice.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <chrono>
#include <memory>
#include <optional>

class QPropertyAnimation;
class QWidget;

namespace moorvane {

namespace platform {
class UserDefaults;
}

class SwitchHUDView;

// How the switch notice comes and goes.
struct SwitchHUDTimings {
    std::chrono::milliseconds fadeIn{150};
    // From the last notice shown to the start of the fade-out.
    std::chrono::milliseconds shown{1100};
    std::chrono::milliseconds fadeOut{250};
};

// The short heads-up notice after a switch the user did not make in Moorvane's windows (a
// shortcut, a display rule, an automation, a Focus): the dock's colour and name near the
// bottom of the screen under the pointer, for about a second. It never takes the focus, and
// clicks go through it to the window beneath. One window serves every notice; it is made on
// the first one and kept. When the user asks for less motion (the style kit's environment
// says so), it comes and goes without fading.
class SwitchHUD final : public SwitchNotice {
public:
    // A screen's whole area and the part of it windows may use (without panels and docks), in
    // the desktop's coordinates.
    struct ScreenArea {
        QRect geometry;
        QRect available;
    };

    explicit SwitchHUD(platform::UserDefaults &defaults, const SwitchHUDTimings &timings = {});
    ~SwitchHUD() override;

    SwitchHUD(const SwitchHUD &) = delete;
    SwitchHUD &operator=(const SwitchHUD &) = delete;

    // The "showSwitchHUD" setting; on until the user turns it off.
    bool isEnabled() const { return isEnabledIn(m_defaults); }
    void setEnabled(bool enabled) { setEnabledIn(m_defaults, enabled); }
    // The same setting for those who show no notice themselves (the settings window).
    static bool isEnabledIn(const platform::UserDefaults &defaults);
    static void setEnabledIn(platform::UserDefaults &defaults, bool enabled);

    // Shows the notice for this dock, or replaces the one on screen and starts its time again.
    void show(const DockProfile &dock);
    void showSwitchNotice(const DockProfile &dock) override { show(dock); }

    // The notice window; null until the first notice.
    QWidget *panel() const { return m_panel.get(); }

    // Where the notice's top-left corner goes: centred on the usable area of the first screen,
    // in the given order, that holds the pointer (else the primary one), with its lower edge
    // 96 pixels above that area's bottom. Absent when no screen qualifies.
    static std::optional<QPoint> noticePosition(const QSize &window, const QPoint &pointer,
                                                const QList<ScreenArea> &screens,
                                                std::optional<qsizetype> primary);

private:
    QWidget &ensurePanel();
    void placePanel();
    void fadeTo(qreal opacity, std::chrono::milliseconds duration);
    void startHiding();
    void hideIfTransparent();

    platform::UserDefaults &m_defaults;
    SwitchHUDTimings m_timings;
    std::unique_ptr<QWidget> m_panel;
    SwitchHUDView *m_view = nullptr;      // owned by the panel
    QPropertyAnimation *m_fade = nullptr; // owned by the panel
    QTimer m_hideTimer;
    bool m_hideAtOnce = false; // reduce motion was on when the notice last showed
};

} // namespace moorvane
