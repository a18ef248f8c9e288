#include "core/model/DockItem.h"

#include "core/model/PathText.h"
#include "core/signature/DockLayout.h"

namespace moorvane {

DockItem DockItem::application(const QUuid &id, const std::optional<QString> &bundleIdentifier,
                               const std::optional<QString> &path,
                               const std::optional<QString> &displayName) {
    DockItem item;
    item.id = id;
    item.kind = Kind::application;
    item.bundleIdentifier = bundleIdentifier;
    item.bookmarkPath = path;
    item.displayName = displayName;
    return item;
}

DockItem DockItem::spacer(const QUuid &id) {
    DockItem item;
    item.id = id;
    item.kind = Kind::spacer;
    return item;
}

QString DockItem::title() const {
    if (kind == Kind::spacer)
        return QStringLiteral("Spacer");
    if (displayName && !displayName->isEmpty())
        return *displayName;
    if (bookmarkPath)
        return PathText::withoutExtension(PathText::lastComponent(*bookmarkPath));
    if (bundleIdentifier)
        return *bundleIdentifier;
    return QStringLiteral("Application");
}

QString DockItem::layoutSignature() const {
    if (kind == Kind::spacer)
        return QStringLiteral("spacer");
    const QString prefix = QStringLiteral("app:");
    // The bundle identifier names the application wherever it is installed, so it wins over
    // the path; an application known by neither can only be told apart by its tile id.
    if (bundleIdentifier)
        return prefix + DockLayout::lowered(*bundleIdentifier);
    if (bookmarkPath)
        return prefix + DockLayout::lowered(*bookmarkPath);
    return prefix + id.toString(QUuid::WithoutBraces).toUpper();
}

} // namespace moorvane
