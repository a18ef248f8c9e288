#pragma once

#include <QString>

namespace moorvane {

// Where this machine keeps the files that stand in for the system's own.
class PlatformPaths {
public:
    // The Dock's preference file: MOORVANE_DOCK_PLIST when set and not empty, otherwise
    // moorvane/com.apple.dock.plist in the user's configuration folder.
    static QString dockPreferencesPath();
    // Where the installed applications found by identifier are remembered between runs:
    // moorvane/application-index.json in the user's cache folder.
    static QString applicationIndexCachePath();
};

} // namespace moorvane
