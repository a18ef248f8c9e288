#include "platform/linux/apps/DesktopEntryAppScanner.h"

#include "platform/linux/apps/DesktopAppInfo.h"

#include <QCollator>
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
    QCollator collator; // the user's language
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(apps.begin(), apps.end(),
                     [&collator](const platform::InstalledApp &a, const platform::InstalledApp &b) {
                         return collator.compare(a.name, b.name) < 0;
                     });
    return apps;
}

} // namespace moorvane
