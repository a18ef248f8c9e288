/*
 * Shows the switch notice in one frameless, click-through window that is made on the first notice
 * and kept. show fills the view, sizes and places the panel, fades it in, then arms a single-shot
 * timer whose timeout fades it out. An animated fade's end and a zero-length fade both lead to
 * hideIfTransparent, which hides the window only when its opacity is zero, so a notice shown again
 * mid-fade stays. noticePosition works on plain rectangles and touches no window.
 */
#include "ui/notice/SwitchHUD.h"

#include "platform/UserDefaults.h"
#include "ui/style/ColorDot.h"
#include "ui/notice/SwitchHUDView.h"
#include "ui/style/StyleEnvironment.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPropertyAnimation>
#include <QScreen>
#include <QWidget>

namespace moorvane {

namespace {

const QString enabledKey = QStringLiteral("showSwitchHUD");
constexpr int distanceAboveBottom = 96;

} // namespace

SwitchHUD::SwitchHUD(platform::UserDefaults &defaults, const SwitchHUDTimings &timings)
    : m_defaults(defaults)
    , m_timings(timings) {
    m_hideTimer.setSingleShot(true);
    // The timer is the connection's context, so the connection ends with this object's timer.
    QObject::connect(&m_hideTimer, &QTimer::timeout, &m_hideTimer, [this] { startHiding(); });
}

SwitchHUD::~SwitchHUD() = default;

bool SwitchHUD::isEnabledIn(const platform::UserDefaults &defaults) {
    return defaults.boolValue(enabledKey, true);
}

void SwitchHUD::setEnabledIn(platform::UserDefaults &defaults, bool enabled) {
    defaults.setValue(enabledKey, enabled);
}

void SwitchHUD::show(const DockProfile &dock) {
    if (!isEnabled()) {
        return;
    }
    QWidget &panel = ensurePanel();
    m_view->setDock(dock.name, ColorDot::colorOf(dock.color));
    // The view fills the panel at its preferred size, so a longer name widens the window; it is
    // placed after resizing so that it stays centred.
    const QSize fitting = m_view->sizeHint();
    m_view->setGeometry(QRect(QPoint(0, 0), fitting));
    panel.resize(fitting);
    placePanel();

    // Stopping first makes the shown time count from this notice, not an earlier one.
    m_hideTimer.stop();
    const bool reduceMotion = StyleEnvironment::instance().reduceMotion();
    if (!panel.isVisible()) {
        // A new window starts transparent so it can fade in; with reduced motion it starts opaque,
        // and the zero-length fade then only sets the opacity.
        panel.setWindowOpacity(reduceMotion ? 1.0 : 0.0);
        panel.show();
    }
    panel.raise();
    // A notice still fading out comes back; one already there stays.
    fadeTo(1.0, reduceMotion ? std::chrono::milliseconds(0) : m_timings.fadeIn);

    // Taken now, so the fade-out follows the same choice as this notice's fade-in.
    m_hideAtOnce = reduceMotion;
    m_hideTimer.start(m_timings.shown);
}

QWidget &SwitchHUD::ensurePanel() {
    if (m_panel) {
        return *m_panel;
    }
    // Above everything, full-screen windows included, and out of the way: no focus, no
    // activation, no clicks, no taskbar entry.
    m_panel = std::make_unique<QWidget>(
        nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                     Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput |
                     Qt::X11BypassWindowManagerHint | Qt::NoDropShadowWindowHint);
    m_panel->setObjectName(QStringLiteral("SwitchHUD"));
    m_panel->setWindowTitle(QStringLiteral("Moorvane"));
    m_panel->setAttribute(Qt::WA_ShowWithoutActivating);
    m_panel->setAttribute(Qt::WA_X11DoNotAcceptFocus);
    m_panel->setAttribute(Qt::WA_TranslucentBackground);
    m_panel->setAttribute(Qt::WA_QuitOnClose, false);
    m_panel->setFocusPolicy(Qt::NoFocus);
    m_view = new SwitchHUDView(m_panel.get());
    m_fade = new QPropertyAnimation(m_panel.get(), "windowOpacity", m_panel.get());
    // The panel is the context, so the connection goes when the panel is destroyed.
    QObject::connect(m_fade, &QAbstractAnimation::finished, m_panel.get(),
                     [this] { hideIfTransparent(); });
    return *m_panel;
}

void SwitchHUD::placePanel() {
    const QList<QScreen *> screens = QGuiApplication::screens();
    const QScreen *primaryScreen = QGuiApplication::primaryScreen();
    QList<ScreenArea> areas;
    std::optional<qsizetype> primary;
    for (const QScreen *screen : screens) {
        if (screen == primaryScreen) {
            // The primary screen's index is its position in areas, which follows the order of
            // screens.
            primary = areas.size();
        }
        areas.append({screen->geometry(), screen->availableGeometry()});
    }
    // Without a screen the notice shows where it was last time.
    if (const std::optional<QPoint> at =
            noticePosition(m_panel->size(), QCursor::pos(), areas, primary)) {
        m_panel->move(*at);
    }
}

std::optional<QPoint> SwitchHUD::noticePosition(const QSize &window, const QPoint &pointer,
                                                const QList<ScreenArea> &screens,
                                                std::optional<qsizetype> primary) {
    const ScreenArea *chosen = nullptr;
    for (const ScreenArea &screen : screens) {
        if (screen.geometry.contains(pointer)) {
            chosen = &screen;
            break;
        }
    }
    // An index outside the list counts as no primary screen.
    if (!chosen && primary && *primary >= 0 && *primary < screens.size()) {
        chosen = &screens.at(*primary);
    }
    if (!chosen) {
        return std::nullopt;
    }
    const QRect &area = chosen->available;
    // For a usable area at (0, 0) sized 1440 by 900 and a 300 by 60 window: x = (1440 − 300) / 2 =
    // 570, y = 900 − 96 − 60 = 744.
    return QPoint(area.x() + (area.width() - window.width()) / 2,
                  area.y() + area.height() - distanceAboveBottom - window.height());
}

void SwitchHUD::fadeTo(qreal opacity, std::chrono::milliseconds duration) {
    m_fade->stop();
    // No animation runs here, so its finished signal never comes; the hiding check is made at once
    // instead.
    if (duration <= std::chrono::milliseconds(0)) {
        m_panel->setWindowOpacity(opacity);
        hideIfTransparent();
        return;
    }
    m_fade->setDuration(static_cast<int>(duration.count()));
    m_fade->setStartValue(m_panel->windowOpacity());
    m_fade->setEndValue(opacity);
    m_fade->start();
}

void SwitchHUD::startHiding() {
    fadeTo(0.0, m_hideAtOnce ? std::chrono::milliseconds(0) : m_timings.fadeOut);
}

void SwitchHUD::hideIfTransparent() {
    // A notice shown during the fade brought the opacity back up: it stays.
    if (m_panel->windowOpacity() == 0.0) {
        m_panel->hide();
    }
}

} // namespace moorvane
