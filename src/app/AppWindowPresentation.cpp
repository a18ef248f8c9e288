#include "app/AppWindowPresentation.h"

#include "platform/ActivationPolicy.h"

#include <QApplication>
#include <QMenu>
#include <QWidget>

namespace moorvane {

AppWindowPresentation::AppWindowPresentation(platform::ActivationPolicy &policy, QObject *parent)
    : QObject(parent)
    , m_policy(policy) {}

void AppWindowPresentation::activate() {
    m_policy.activate();
}

void AppWindowPresentation::bringForward(QWidget &window) {
    // A minimised window comes back; on X11 a shown window opens on the current desktop.
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
}

void AppWindowPresentation::hideUserWindows() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (isUserWindow(*window)) {
            window->hide();
        }
    }
}

bool AppWindowPresentation::isMenuBarChrome(const QWidget &window) {
    // QSystemTrayIcon is no widget: on X11 without a status-notifier host Qt draws the icon in
    // a top-level window of its own class ("QSystemTrayIconSys"), embedded by the tray.
    const QLatin1String trayIcon("SystemTrayIcon");
    if (window.inherits("QMenu") ||
        QLatin1String(window.metaObject()->className()).contains(trayIcon) ||
        window.objectName().contains(trayIcon)) {
        return true;
    }
    // A window that no window manager places is chrome whatever its class, as a tray icon or
    // an on-screen notice is.
    if (window.windowFlags().testFlag(Qt::BypassWindowManagerHint)) {
        return true;
    }
    const Qt::WindowType type = window.windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

bool AppWindowPresentation::isUserWindow(const QWidget &window) {
    if (isMenuBarChrome(window)) {
        return false;
    }
    return !window.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus) &&
           !window.testAttribute(Qt::WA_ShowWithoutActivating) &&
           !window.testAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace moorvane
