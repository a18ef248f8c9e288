#include "ui/strip/FileSystemIcon.h"

#include <QFileIconProvider>
#include <QFileInfo>

namespace moorvane {

QIcon FileSystemIcon::fileIcon(const DockOtherItem &item, bool isFolder) {
    const QFileIconProvider provider;
    if (item.path && !item.path->isEmpty()) {
        const QFileInfo info(*item.path);
        if (info.exists()) {
            const QIcon icon = provider.icon(info);
            if (!icon.isNull()) {
                return icon;
            }
        }
    }
    return provider.icon(isFolder ? QAbstractFileIconProvider::Folder
                                  : QAbstractFileIconProvider::File);
}

bool FileSystemIcon::isMissing(const DockOtherItem &item) {
    if (item.kind == DockOtherItem::Kind::link || !item.path || item.path->isEmpty()) {
        return false;
    }
    return !QFileInfo::exists(*item.path);
}

} // namespace moorvane
