#include "app/AppWindowPresentation.h"

#include "platform/ActivationPolicy.h"
#include "ui/EditorWindow.h"

#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace moorvane {

namespace {

bool isEditor(const QWidget &window) {
    return window.objectName() == QLatin1String(EditorWindow::identifier);
}

} // namespace

AppWindowPresentation::AppWindowPresentation(platform::ActivationPolicy &policy, QObject *parent)
    : QObject(parent)
    , m_policy(policy) {}

void AppWindowPresentation::activate() {
    m_policy.activate();
}

void AppWindowPresentation::presentEditor(const OpenScene &open) {
    activate();
    open(QString::fromLatin1(EditorWindow::identifier));
    frontEditorSoon([this, open] {
        if (visibleEditor()) {
            return;
        }
        // The window may not have come up the first time; the second attempt is the last.
        open(QString::fromLatin1(EditorWindow::identifier));
        frontEditorSoon({});
    });
}

void AppWindowPresentation::frontEditorSoon(const std::function<void()> &then) {
    QTimer::singleShot(0, this, [this, then] {
        activate();
        orderFrontEditor();
        if (then) {
            then();
        }
    });
}

void AppWindowPresentation::orderFrontEditor() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!isEditor(*window)) {
            continue;
        }
        // A minimised editor comes back; on X11 a shown window opens on the current desktop.
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->show();
        window->raise();
        window->activateWindow();
    }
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

QWidget *AppWindowPresentation::visibleEditor() {
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (isEditor(*window) && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

} // namespace moorvane
