#pragma once

#include <QObject>

class QWidget;

namespace moorvane {

namespace platform {
class ActivationPolicy;
}

// Brings the application and its windows forward, and hides every user window when the user
// chooses the tray only. Main thread only.
class AppWindowPresentation final : public QObject {
    Q_OBJECT

public:
    explicit AppWindowPresentation(platform::ActivationPolicy &policy, QObject *parent = nullptr);

    void activate();
    // Shows the window in front and gives it the keyboard; a minimised window comes back.
    static void bringForward(QWidget &window);
    static void hideUserWindows();

    // Menus and other tray chrome: the tray icon's own window, popups, tool tips and windows
    // that bypass the window manager.
    static bool isMenuBarChrome(const QWidget &window);
    // A window the user works in: not chrome, and it can take the keyboard.
    static bool isUserWindow(const QWidget &window);

private:
    platform::ActivationPolicy &m_policy;
};

} // namespace moorvane
