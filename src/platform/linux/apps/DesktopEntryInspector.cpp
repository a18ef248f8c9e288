/*
 * Answers each question about an entry path by reading the file afresh through DesktopAppInfo,
 * keeping no state between calls. The identifier comes from where the path lies; reading the file
 * only confirms that it is a shown application entry.
 */
#include "platform/linux/apps/DesktopEntryInspector.h"

#include "platform/linux/apps/ApplicationFolders.h"
#include "platform/linux/apps/DesktopAppInfo.h"
#include "platform/linux/system/LinuxBundleInspector.h"

#include <QFileInfo>

namespace moorvane {

std::optional<QString> DesktopEntryInspector::bundleIdentifier(const QString &entryPath) const {
    std::optional<QString> id = ApplicationFolders::applicationIdOf(entryPath);
    // The cheap path test runs first, so files outside the folders are never read. For example,
    // ~/.local/share/applications/foo/bar.desktop gives "foo-bar".
    if (!id || !DesktopAppInfo::fromFile(entryPath)) {
        return std::nullopt;
    }
    return id;
}

QString DesktopEntryInspector::displayName(const QString &path) const {
    if (const std::optional<DesktopAppInfo> entry = DesktopAppInfo::fromFile(path)) {
        return entry->displayName();
    }
    // A path that is not a readable application entry falls back to its last path component:
    // "/home/u/Docs/" gives "Docs".
    return LinuxBundleInspector().displayName(path);
}

std::optional<QString> DesktopEntryInspector::iconFile(const QString &entryPath) const {
    const std::optional<DesktopAppInfo> entry = DesktopAppInfo::fromFile(entryPath);
    std::optional<QString> icon = entry ? entry->iconPath() : std::nullopt;
    // isFile follows links, so a link to a file counts, while a missing file or a folder gives
    // none.
    if (!icon || !QFileInfo(*icon).isFile()) {
        return std::nullopt;
    }
    return icon;
}

std::optional<QString> DesktopEntryInspector::iconName(const QString &entryPath) const {
    const std::optional<DesktopAppInfo> entry = DesktopAppInfo::fromFile(entryPath);
    return entry ? entry->iconThemeName() : std::nullopt;
}

} // namespace moorvane
