#pragma once

#include <QString>

namespace moorvane {

class GnomeSettingsSource;

// Which dock this desktop runs, found once at start: the simulated Mac when its preference
// file is named, else the GNOME Shell's dash (with Dash to Dock or Ubuntu Dock when
// installed), else the simulated Mac when its file lies in its usual place, else none Moorvane
// knows. MOORVANE_DOCK=mac|gnome chooses one whatever the
// desktop, for tests and demos.
class DockDetection {
public:
    enum class Kind { mac, gnome, none };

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
    };

    static Kind choose(const Environment &environment);
    // This process's environment, the session bus, the schemas of `source` and whether the
    // Mac's preference file is at `macPreferences`.
    static Environment probe(const GnomeSettingsSource &source, const QString &macPreferences);
    // Whether XDG_CURRENT_DESKTOP names the GNOME Shell's desktop (GNOME, Ubuntu's session).
    static bool namesGnome(const QString &currentDesktop);
};

} // namespace moorvane
