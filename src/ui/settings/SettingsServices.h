#pragma once

#include "ui/settings/DockChoiceControl.h"
#include "ui/settings/DockIconControl.h"
#include "ui/settings/KeepOpenPane.h"
#include "ui/settings/LoginItemControl.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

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

// Everything the settings window works with. Each of them must outlive the window.
struct SettingsServices {
    DockDraft &draft;
    platform::ShortcutRegistry &shortcuts;
    platform::UserDefaults &defaults;
    const platform::DisplaySource &displays;
    // Saving a display rule uses its dock at once, as the rule would.
    DockSwitcher &switcher;
    // Which application a chosen bundle is.
    const platform::BundleInspector &bundles;
    platform::FileViewer &fileManager;
    DockIconControl dockIcon{};
    LoginItemControl loginItem{};
    // The program's version and build, shown under the sidebar; "?" for what is missing.
    std::optional<QString> version{};
    std::optional<QString> build{};
    // Where the application chooser starts.
    QString applicationsFolder{};
    // The dock Moorvane drives, in the words `moorvane status` gives it after "Driving:".
    QString drivenDock{};
    // The docks of this desktop the person may choose among.
    DockChoiceControl dockChoice{};
    // Asks the user for an application bundle; the file dialog when not given.
    KeepOpenPane::ChooseApplication chooseApplication{};
};

} // namespace moorvane
