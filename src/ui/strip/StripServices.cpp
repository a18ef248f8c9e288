/*
 * Turns the driven dock's capabilities into the user-facing sentence for a tile the dock cannot
 * show, or an empty string when it can.
 */
#include "ui/strip/StripServices.h"

namespace moorvane {

namespace {

QString notShown(const QString &lacked) {
    return QStringLiteral("Not shown on this dock: it has no %1. The tile stays in this dock for "
                          "a dock that can show it.")
        .arg(lacked);
}

} // namespace

QString StripServices::notShownReason(const DockItem &item) const {
    // Unset capabilities mean every tile is taken to show. For example, a spacer the dock cannot
    // hold gives "...it has no spacers...", and any other refused kind gives "such tiles".
    if (!capabilities || capabilities->holds(item)) {
        return {};
    }
    return notShown(item.kind == DockItem::Kind::spacer ? QStringLiteral("spacers")
                                                        : QStringLiteral("such tiles"));
}

QString StripServices::notShownReason(const DockOtherItem &item) const {
    if (!capabilities || capabilities->holds(item)) {
        return {};
    }
    return notShown(QStringLiteral("folders, files or links"));
}

} // namespace moorvane
