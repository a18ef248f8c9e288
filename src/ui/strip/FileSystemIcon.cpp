#include "ui/strip/FileSystemIcon.h"

#include "ui/strip/FileSystemGlyph.h"

#include <QFileIconProvider>
#include <QFileInfo>

namespace moorvane {

QIcon FileSystemIcon::fileIcon(const DockOtherItem &item, bool isFolder) {
    // The desktop's icon theme names its icons by type; without one Qt would fall back on
    // image files of its own, whose reading cost the editor's first showing a third of its
    // work (the MIME database and every image-format plugin), for the same plain icons.
    // Only hicolor, every desktop's last resort, means no theme: it holds no such icons, and
    // looking through it costs more than drawing them.
    const QString theme = QIcon::themeName();
    const QString generic = isFolder ? QStringLiteral("folder") : QStringLiteral("text-x-generic");
    if (theme.isEmpty() || theme == QLatin1String("hicolor") || !QIcon::hasThemeIcon(generic)) {
        return isFolder ? FileSystemGlyph::folder() : FileSystemGlyph::document();
    }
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
    return QIcon::fromTheme(generic);
}

bool FileSystemIcon::isMissing(const DockOtherItem &item) {
    if (item.kind == DockOtherItem::Kind::link || !item.path || item.path->isEmpty()) {
        return false;
    }
    return !QFileInfo::exists(*item.path);
}

} // namespace moorvane
