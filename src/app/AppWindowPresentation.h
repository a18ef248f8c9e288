#pragma once

#include <QObject>
#include <QString>
#include <functional>

class QWidget;

namespace moorvane {

namespace platform {
class ActivationPolicy;
}

// Finds the editor window among the application's windows and brings it forward, and hides
// every user window when the user chooses the tray only. Main thread only.
class AppWindowPresentation final : public QObject {
    Q_OBJECT

public:
    // Opens the window of a scene by its id ("main", "settings"), or brings it to the front.
    using OpenScene = std::function<void(const QString &id)>;

    explicit AppWindowPresentation(platform::ActivationPolicy &policy, QObject *parent = nullptr);

    void activate();
    // Opens and fronts the editor; checks a turn of the event loop later that it is on screen,
    // and tries once more when it is not.
    void presentEditor(const OpenScene &open);
    static void orderFrontEditor();
    static void hideUserWindows();

    // Menus and other tray chrome: the tray icon's own window, popups, tool tips and windows
    // that bypass the window manager.
    static bool isMenuBarChrome(const QWidget &window);
    // A window the user works in: not chrome, and it can take the keyboard.
    static bool isUserWindow(const QWidget &window);
    static QWidget *visibleEditor();

private:
    void frontEditorSoon(const std::function<void()> &then);

    platform::ActivationPolicy &m_policy;
};

} // namespace moorvane
