#pragma once

#include "app/AppWindowPresentation.h"
#include "app/DockIconVisibilityService.h"
#include "app/MenuBarLabel.h"
#include "app/MoorvaneCommands.h"
#include "app/WindowScenes.h"
#include "platform/ActivationPolicy.h"
#include "ui/editor/SheetSources.h"
#include "ui/settings/DockChoiceControl.h"
#include "ui/settings/LoginItemControl.h"
#include "ui/strip/StripServices.h"

#include <QObject>
#include <functional>

namespace moorvane {

class DockDraft;
class DockSwitcher;

namespace platform {
class BundleInspector;
class DisplaySource;
class FileViewer;
class ShortcutRegistry;
class UserDefaults;
} // namespace platform

// What a person sees of the running application: the tray item with its menu, the editor and
// settings windows with their menu commands, and the rules for when Moorvane shows in the
// task bar. It runs the start-up that differs between a normal start and a start at login,
// and answers a second start of Moorvane. Main thread only.
class ApplicationShell final : public QObject {
    Q_OBJECT

public:
    struct Services {
        DockDraft &draft;
        platform::ShortcutRegistry &shortcuts;
        platform::UserDefaults &defaults;
        platform::ActivationPolicy &policy;
        // What the settings window reads and changes besides the library.
        const platform::DisplaySource &displays;
        DockSwitcher &switcher;
        const platform::BundleInspector &bundles;
        platform::FileViewer &fileManager;
        // Where the settings window's application chooser starts.
        QString applicationsFolder{};
        // The dock being driven, in the words `moorvane status` gives it.
        QString drivenDock{};
        // The docks of this desktop the person may choose among.
        DockChoiceControl dockChoice{};
        // The login item as the settings window offers it; not known until a service is
        // given.
        LoginItemControl loginItem = LoginItemControl::unwired();
        // Shown once when the last window closes; the real alert when not given.
        std::function<void()> closeHint{};
        // Asks before a dock's quit choice is turned on.
        std::function<void(const std::function<void(bool confirmed)> &confirmed)>
            confirmQuitOthers{};
        // What the editor's tiles need.
        StripServices strip{};
        // Whether the desktop shows tray items; Qt is asked when not given.
        std::function<bool()> trayAvailable{};
        // Whether the desktop shows a global menu; Qt is asked when not given.
        std::function<bool()> globalMenu{};
        // What the editor's sheets read from this machine.
        SheetSources sheets{};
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

    explicit ApplicationShell(const Services &services, QObject *parent = nullptr);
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
    Services m_services;
    AppWindowPresentation m_presentation;
    DockIconVisibilityService m_visibility;
    // The menu commands, which answer their keys in every window of the application.
    MoorvaneCommands m_commands;
    WindowScenes m_scenes;
    MenuBarLabel m_label;
};

} // namespace moorvane
