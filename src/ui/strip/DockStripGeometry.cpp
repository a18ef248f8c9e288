/*
 * Computes tile positions and row widths for the strip from fixed sizes, where each item takes its
 * tile width plus one spacing.
 */
#include "ui/strip/DockStripGeometry.h"

namespace moorvane {

qreal DockStripGeometry::tileWidth(const DockItem &item) {
    // Only spacers are narrow; every other kind counts as an application.
    return item.kind == DockItem::Kind::spacer ? spacerWidth : applicationWidth;
}

qreal DockStripGeometry::span(const DockItem &item) {
    return tileWidth(item) + itemSpacing;
}

// Adds one span per item until the id is found; e.g. with an application then a spacer, the spacer
// starts at 8 + 64 = 72.
qreal DockStripGeometry::originX(const QUuid &id, const QList<DockItem> &items) {
    qreal x = rowPadding;
    for (const DockItem &item : items) {
        if (item.id == id) {
            return x;
        }
        x += span(item);
    }
    return x;
}

qsizetype DockStripGeometry::indexAtCenter(qreal x, const QList<DockItem> &items) {
    qsizetype index = 0;
    qreal left = rowPadding;
    for (qsizetype i = 0; i < items.size(); ++i) {
        // Keeps the last i whose centre is at or left of x; e.g. two applications have centres at
        // 8 + 28 = 36 and 72 + 28 = 100, so x = 99 gives 0 and x = 100 gives 1.
        if (x >= left + tileWidth(items[i]) / 2) {
            index = i;
        }
        left += span(items[i]);
    }
    return index;
}

qreal DockStripGeometry::stripContentWidth(const QList<DockItem> &items, qsizetype otherCount) {
    qreal tiles = 0;
    for (const DockItem &item : items) {
        tiles += tileWidth(item);
    }
    // n elements have n - 1 gaps, and the row holds every tile plus the two add tiles and the
    // divider; e.g. 3 applications and 1 other tile: 168 + 8 × 6 + 56 + 52 + 9 + 52 = 385.
    const auto gaps = static_cast<qreal>(items.size() + otherCount + 2);
    return tiles + itemSpacing * gaps + otherWidth * static_cast<qreal>(otherCount) + addTileSide +
           sideDividerWidth + addTileSide;
}

bool DockStripGeometry::overflows(const QList<DockItem> &items, qsizetype otherCount,
                                  qreal rowWidth) {
    // Adds 8 points of padding on each side, so the example above overflows any row narrower than
    // 401.
    return stripContentWidth(items, otherCount) + 2 * rowPadding > rowWidth;
}

qreal DockStripGeometry::trailingPadding(bool overflowing) {
    return overflowing ? overflowTrailingPadding : rowPadding;
}

} // namespace moorvane
