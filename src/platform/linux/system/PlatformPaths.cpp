/*
 * Resolves the Dock preference file, which an environment variable may override, and the
 * application index cache, both inside the user's standard configuration and cache folders.
 */
#include "platform/linux/system/PlatformPaths.h"

#include <QStandardPaths>

namespace moorvane {

QString PlatformPaths::dockPreferencesPath() {
    const QString chosen = qEnvironmentVariable("MOORVANE_DOCK_PLIST");
    if (!chosen.isEmpty()) {
        return chosen;
    }
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/moorvane/com.apple.dock.plist");
}

QString PlatformPaths::applicationIndexCachePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/moorvane/application-index.json");
}

} // namespace moorvane
