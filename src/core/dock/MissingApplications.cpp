/*
 * Decides whether an application item would point at a bundle on this machine. existingPath()
 * resolves the path the way the tile writer does, by identifier and then by stored path, and then
 * checks the file system. isMissing() and in() build on it, and spacers are left out.
 */
#include "core/dock/MissingApplications.h"

#include "core/model/ApplicationPath.h"

#include <QFileInfo>

namespace moorvane {

std::optional<QString> MissingApplications::existingPath(const platform::Workspace &workspace,
                                                         const DockItem &item) {
    const std::optional<QString> path =
        ApplicationPath::resolve(workspace, item.bundleIdentifier, item.bookmarkPath);
    // resolve() can hand back a stored path that is no longer on disk, so the path is also checked
    // for existence.
    if (!path || path->isEmpty() || !QFileInfo::exists(*path)) {
        return std::nullopt;
    }
    return path;
}

bool MissingApplications::isMissing(const platform::Workspace &workspace, const DockItem &item) {
    return item.kind == DockItem::Kind::application && !existingPath(workspace, item);
}

QList<DockItem> MissingApplications::in(const platform::Workspace &workspace,
                                        const QList<DockItem> &items) {
    QList<DockItem> missing;
    for (const DockItem &item : items) {
        if (isMissing(workspace, item)) {
            missing.append(item);
        }
    }
    return missing;
}

} // namespace moorvane
