#pragma once

#include "core/model/DockItem.h"

#include <QList>
#include <QUuid>

namespace moorvane {

// Where the strip's tiles sit along its row, in points from the row's left edge (the space the
// drag reports in). Applications are 56 points wide and spacers 28, with 8 points between
// neighbours, so an application takes 64 points of the row and a spacer 36.
class DockStripGeometry {
public:
    static constexpr qreal itemSpacing = 8;
    static constexpr qreal rowPadding = 8;
    static constexpr qreal overflowTrailingPadding = 20;
    static constexpr qreal applicationWidth = 56;
    static constexpr qreal spacerWidth = 28;
    static constexpr qreal otherWidth = 56;
    static constexpr qreal addTileSide = 52;
    static constexpr qreal sideDividerWidth = 9;
    static constexpr qreal tileHeight = 60;
    static constexpr qreal rowHeight = 76;
    static constexpr qreal fadeWidth = 20;

    static qreal tileWidth(const DockItem &item);
    static qreal span(const DockItem &item);

    // The left edge of the item with this id; past the last tile when no item has it.
    static qreal originX(const QUuid &id, const QList<DockItem> &items);
    // The last position whose tile centre is at or left of `x`; 0 left of the first centre
    // and for an empty list.
    static qsizetype indexAtCenter(qreal x, const QList<DockItem> &items);

    // The width of everything the row holds, without its paddings: the tiles of both sides,
    // the two add tiles, the divider and the gaps between them.
    static qreal stripContentWidth(const QList<DockItem> &items, qsizetype otherCount);
    static bool overflows(const QList<DockItem> &items, qsizetype otherCount, qreal rowWidth);
    // The row's right padding: wider when the row overflows, so the last tile clears the fade.
    static qreal trailingPadding(bool overflowing);
};

} // namespace moorvane
