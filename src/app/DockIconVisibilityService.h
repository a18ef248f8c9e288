#pragma once

#include <QObject>
#include <functional>

class QWidget;

namespace moorvane {

class AppWindowPresentation;

namespace platform {
class ActivationPolicy;
class UserDefaults;
} // namespace platform

// Decides, each time one of the application's windows takes the keyboard, is minimised or
// restored, or closes, whether the application shows itself among the desktop's running
// programs: only while one of its own user windows is open (on screen or minimised) and the
// user has not chosen the tray only ("showInDock"). Closing the last window leaves it in the
// tray, and says so once. Main thread only.
class DockIconVisibilityService final : public QObject {
    Q_OBJECT

public:
    DockIconVisibilityService(platform::ActivationPolicy &policy, platform::UserDefaults &defaults,
                              AppWindowPresentation &presentation, std::function<void()> closeHint,
                              QObject *parent = nullptr);

    static constexpr const char *showInDockKey = "showInDock";
    static constexpr const char *didShowCloseHintKey = "didShowCloseHint";

    bool isVisible() const;
    // Stores the choice and applies it at once; turning it off hides every user window.
    void setVisible(bool visible);
    // Watches the application's windows from now on; a second call adds nothing.
    void startObservingWindows();
    // Sets the policy the open windows call for, ignoring `excluding` (a window closing).
    void apply(const QWidget *excluding = nullptr);
    bool hasOpenUserWindow(const QWidget *excluding = nullptr) const;

    // Once the application has agreed to quit, no hint shows.
    void setTerminating() { m_isTerminating = true; }
    // While a login launch closes the editor, no hint shows.
    void setSuppressCloseHint(bool suppress) { m_suppressCloseHint = suppress; }

    // Dialogs (alerts, file panels) never keep the application in the task bar.
    static bool countsForDock(const QWidget &window);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showCloseHintIfNeeded();

    platform::ActivationPolicy &m_policy;
    platform::UserDefaults &m_defaults;
    AppWindowPresentation &m_presentation;
    std::function<void()> m_closeHint;
    bool m_isTerminating = false;
    bool m_suppressCloseHint = false;
};

} // namespace moorvane
