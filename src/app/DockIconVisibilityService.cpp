#include "app/DockIconVisibilityService.h"

#include "app/AppWindowPresentation.h"
#include "platform/ActivationPolicy.h"
#include "platform/UserDefaults.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindowStateChangeEvent>

namespace moorvane {

namespace {

using Policy = platform::ActivationPolicy::Policy;

bool isPanel(const QWidget &window) {
    if (window.inherits("QDialog")) {
        return true;
    }
    switch (window.windowType()) {
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

bool wasOrIsMinimised(const QWidget &window, const QEvent &event) {
    const auto &change = static_cast<const QWindowStateChangeEvent &>(event);
    return change.oldState().testFlag(Qt::WindowMinimized) != window.isMinimized();
}

} // namespace

DockIconVisibilityService::DockIconVisibilityService(platform::ActivationPolicy &policy,
                                                     platform::UserDefaults &defaults,
                                                     AppWindowPresentation &presentation,
                                                     std::function<void()> closeHint,
                                                     QObject *parent)
    : QObject(parent)
    , m_policy(policy)
    , m_defaults(defaults)
    , m_presentation(presentation)
    , m_closeHint(std::move(closeHint)) {}

bool DockIconVisibilityService::isVisible() const {
    return m_defaults.boolValue(QString::fromLatin1(showInDockKey), true);
}

void DockIconVisibilityService::setVisible(bool visible) {
    m_defaults.setValue(QString::fromLatin1(showInDockKey), visible);
    apply();
    if (visible) {
        m_presentation.activate();
        return;
    }
    // Now and a turn later: a window the switch's own click was still bringing up goes too.
    AppWindowPresentation::hideUserWindows();
    QTimer::singleShot(0, this, [] { AppWindowPresentation::hideUserWindows(); });
}

void DockIconVisibilityService::startObservingWindows() {
    // Qt keeps one entry per filter object, so a second call adds nothing.
    qApp->installEventFilter(this);
}

void DockIconVisibilityService::apply(const QWidget *excluding) {
    const Policy wanted =
        isVisible() && hasOpenUserWindow(excluding) ? Policy::regular : Policy::accessory;
    if (m_policy.policy() == wanted) {
        return;
    }
    m_policy.setPolicy(wanted);
    if (wanted == Policy::regular) {
        m_presentation.activate();
    }
}

bool DockIconVisibilityService::hasOpenUserWindow(const QWidget *excluding) const {
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Qt counts a minimised window as visible; a closed one is hidden but may keep its
    // minimised state, so that state alone never makes a window open.
    return std::any_of(windows.cbegin(), windows.cend(), [excluding](const QWidget *window) {
        return window != excluding && countsForDock(*window) && window->isVisible();
    });
}

bool DockIconVisibilityService::countsForDock(const QWidget &window) {
    return !isPanel(window) && AppWindowPresentation::isUserWindow(window);
}

bool DockIconVisibilityService::eventFilter(QObject *watched, QEvent *event) {
    if (!watched->isWidgetType()) {
        return false;
    }
    const auto &window = static_cast<const QWidget &>(*watched);
    if (!window.isWindow() || !countsForDock(window)) {
        return false;
    }
    switch (event->type()) {
    case QEvent::WindowActivate:
        apply();
        break;
    case QEvent::WindowStateChange:
        if (wasOrIsMinimised(window, *event)) {
            apply();
        }
        break;
    case QEvent::Close:
        // Seen before the window goes: it is still among the windows, so it is left out.
        apply(&window);
        if (!hasOpenUserWindow(&window)) {
            QTimer::singleShot(0, this, &DockIconVisibilityService::showCloseHintIfNeeded);
        }
        break;
    default:
        break;
    }
    return false;
}

void DockIconVisibilityService::showCloseHintIfNeeded() {
    const QString shownKey = QString::fromLatin1(didShowCloseHintKey);
    if (!isVisible() || m_isTerminating || m_suppressCloseHint ||
        m_defaults.boolValue(shownKey, false) || hasOpenUserWindow()) {
        return;
    }
    // Before anything shows: the hint comes once per user, however the alert ends.
    m_defaults.setValue(shownKey, true);
    m_presentation.activate();
    if (m_closeHint) {
        m_closeHint();
    }
}

} // namespace moorvane
