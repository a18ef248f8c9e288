#include "platform/linux/desktop/LinuxActivationPolicy.h"

#include "platform/linux/desktop/X11TaskbarHints.h"
#include "platform/linux/x11/X11WindowRaiser.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>
#include <unistd.h>

namespace moorvane {

namespace {

// Menus, tool tips and the like never appear in a task bar whatever the policy.
bool hasTaskbarPresence(const QWindow &window) {
    if (window.parent()) {
        return false;
    }
    switch (window.type()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
        return false;
    default:
        return true;
    }
}

} // namespace

LinuxActivationPolicy::LinuxActivationPolicy(Policy initial, QObject *parent)
    : QObject(parent)
    , m_policy(initial) {
    // Every window shown later takes the policy of that moment.
    qGuiApp->installEventFilter(this);
}

void LinuxActivationPolicy::setPolicy(Policy policy) {
    if (policy == m_policy) {
        return;
    }
    m_policy = policy;
    for (QWindow *window : QGuiApplication::topLevelWindows()) {
        if (window->handle()) {
            applyTo(*window);
        }
    }
}

void LinuxActivationPolicy::activate() {
    // Window managers refuse focus to a program that asks for itself while another is in
    // front; the request a task bar makes is honoured.
    X11WindowRaiser::raiseWindowsOf(getpid());
}

bool LinuxActivationPolicy::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show && watched->isWindowType()) {
        applyTo(*static_cast<QWindow *>(watched));
    }
    return false;
}

void LinuxActivationPolicy::applyTo(QWindow &window) const {
    if (hasTaskbarPresence(window)) {
        X11TaskbarHints::setSkipTaskbar(window, m_policy == Policy::accessory);
    }
}

} // namespace moorvane
