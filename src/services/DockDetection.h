#pragma once

#include <QString>
#include <functional>

namespace moorvane {

class GnomeSettingsSource;

// Which dock this desktop runs, found once at start: the simulated Mac when its preference
// file is named, else the GNOME Shell's dash (with Dash to Dock or Ubuntu Dock when
// installed), else Plank when it runs or the user has its settings, else the simulated Mac when
// its file lies in its usual place, else none Moorvane knows. Where both GNOME's dock and Plank
// qualify, the person's choice in the settings decides (GNOME's unless they chose Plank).
// MOORVANE_DOCK=mac|gnome|plank chooses one whatever the desktop, for tests and demos.
class DockDetection {
public:
    enum class Kind { mac, gnome, plank, none };

    // The settings that hold the person's choice: "gnome" or "plank", and which Plank dock.
    static constexpr const char *linuxDockKey = "linuxDock";
    static constexpr const char *plankDockKey = "plankDock";
    // What the person chose, read only where the choice matters.
    using Preferred = std::function<QString()>;

    // What the choice rests on.
    struct Environment {
        // MOORVANE_DOCK.
        QString forced{};
        // MOORVANE_DOCK_PLIST names the Mac's preference file.
        bool macPreferencesNamed = false;
        // XDG_CURRENT_DESKTOP, such as "GNOME" or "ubuntu:GNOME".
        QString currentDesktop{};
        // The Shell's name is owned on the session bus; asked only where the desktop's name
        // does not already say GNOME.
        bool shellOnBus = false;
        // The Shell's settings schema is installed.
        bool shellSettings = false;
        // The Mac's preference file lies where it does when no variable names it.
        bool macPreferencesPresent = false;
        // Plank's name is owned on the session bus.
        bool plankOnBus = false;
        // Plank's settings schema is installed and the user has a Plank folder of settings.
        bool plankSettings = false;
        // The person's choice between GNOME's dock and Plank: "gnome", "plank" or empty.
        QString preferred{};
    };

    static Kind choose(const Environment &environment);
    // This process's environment, the session bus, the schemas of `source` and whether the
    // Mac's preference file is at `macPreferences`.
    // `preferred` is asked only where both GNOME's dock and Plank are found.
    static Environment probe(const GnomeSettingsSource &source, const QString &macPreferences,
                             const Preferred &preferred = {});
    // Whether this desktop has GNOME's dock, Plank, both (so that the person chooses), when
    // nothing forces a dock.
    static bool hasGnome(const Environment &environment);
    static bool hasPlank(const Environment &environment);
    static bool offersChoice(const Environment &environment);
    // Whether XDG_CURRENT_DESKTOP names the GNOME Shell's desktop (GNOME, Ubuntu's session).
    static bool namesGnome(const QString &currentDesktop);
};

} // namespace moorvane
