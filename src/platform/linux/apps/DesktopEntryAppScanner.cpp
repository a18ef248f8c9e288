#include "platform/linux/apps/DesktopEntryAppScanner.h"

#include "platform/linux/apps/DesktopAppInfo.h"
#include "platform/linux/system/LinuxInstalledAppScanner.h"

#include <algorithm>

namespace moorvane {

QList<platform::InstalledApp> DesktopEntryAppScanner::blockingScan() const {
    QList<DesktopAppInfo> entries = DesktopAppInfo::all();
    entries.removeIf([](const DesktopAppInfo &entry) { return !entry.shouldShow(); });
    QList<platform::InstalledApp> apps;
    apps.reserve(entries.size());
    for (const DesktopAppInfo &entry : std::as_const(entries)) {
        const QString id = entry.applicationId();
        apps.append(platform::InstalledApp{entry.displayName(), entry.filePath(), id});
    }
    // GIO lists them in no order: applications of equal names keep the order of their IDs,
    // whatever the folders or the locale.
    std::sort(apps.begin(), apps.end(),
              [](const platform::InstalledApp &a, const platform::InstalledApp &b) {
                  return a.bundleIdentifier < b.bundleIdentifier;
              });
    LinuxInstalledAppScanner::sortByName(apps);
    return apps;
}

} // namespace moorvane
