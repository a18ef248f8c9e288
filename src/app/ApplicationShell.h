#pragma once

#include "app/AppWindowPresentation.h"
#include "app/DockIconVisibilityService.h"
#include "app/MenuBarLabel.h"
#include "app/MoorvaneCommands.h"
#include "app/WindowScenes.h"
#include "platform/ActivationPolicy.h"
#include "ui/editor/EditorWindow.h"
#include "ui/settings/SettingsServices.h"

#include <QObject>
#include <functional>

namespace moorvane {

// What a person sees of the running application: the tray item with its menu, the editor and
// settings windows with their menu commands, and the rules for when Moorvane shows in the
// task bar. It runs the start-up that differs between a normal start and a start at login,
// and answers a second start of Moorvane. Main thread only.
class ApplicationShell final : public QObject {
    Q_OBJECT

public:
    // What the shell is given, once, by whoever composes the application, and must outlive
    // it. The shell keeps a reference and fills in its own parts of the settings; the windows
    // it makes are handed references to these, never copies of their own.
    struct Services {
        // What the settings window works with; the shell fills in its own parts (whether
        // Moorvane shows in the task bar, the version and build).
        SettingsServices settings;
        platform::ActivationPolicy &policy;
        // Shown once when the last window closes; the real alert when not given.
        std::function<void()> closeHint{};
        // Whether the desktop shows tray items; Qt is asked when not given.
        std::function<bool()> trayAvailable{};
        // Whether the desktop shows a global menu; Qt is asked when not given.
        std::function<bool()> globalMenu{};
        // What the editor window reads and asks: the tiles' and the sheets' services.
        EditorWindow::Services editor{};
    };

    // How this process was started.
    enum class Launch {
        // By the user: the editor window opens.
        normal,
        // As the login item: the display rules apply, and no window opens.
        atLogin,
        // By the session bus for an automation call: no window opens.
        inBackground,
    };
    static constexpr const char *backgroundArgument = "--background";

    explicit ApplicationShell(Services &services, QObject *parent = nullptr);
    ~ApplicationShell() override;

    // From the program's arguments: the login item's argument, or the bus's.
    static Launch launchOf(const QStringList &arguments);
    // The policy to start with, before any window opens: the tray only when no window opens
    // or when the user chose it.
    static platform::ActivationPolicy::Policy initialPolicy(Launch launch,
                                                            const platform::UserDefaults &defaults);

    // Starts watching the windows and shows the tray item. A normal start opens the editor;
    // a login start runs `applyForCurrentDisplays` and keeps every window closed, without the
    // hint, as a start by the bus does. On a desktop without a tray the editor opens whatever
    // the start, and `notes` says why.
    void launch(Launch launch, const std::function<void()> &applyForCurrentDisplays,
                QString *notes);
    // Another start of Moorvane, or a click on its task bar entry: the editor comes forward
    // unless a user window is already on screen.
    void reopen();
    void closeEditor();
    // Opens the settings window, or brings it forward.
    void openSettings();

    AppWindowPresentation &presentation() { return m_presentation; }
    DockIconVisibilityService &visibility() { return m_visibility; }
    WindowScenes &scenes() { return m_scenes; }
    MoorvaneCommands &commands() { return m_commands; }
    MenuBarLabel &label() { return m_label; }

Q_SIGNALS:
    // "Quit Moorvane" was chosen.
    void quitRequested();

private:
    Services &m_services;
    AppWindowPresentation m_presentation;
    DockIconVisibilityService m_visibility;
    // The menu commands, which answer their keys in every window of the application.
    MoorvaneCommands m_commands;
    WindowScenes m_scenes;
    MenuBarLabel m_label;
};

} // namespace moorvane
