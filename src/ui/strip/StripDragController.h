#pragma once

#include "core/model/DockItem.h"

#include <QList>
#include <QUuid>
#include <optional>

namespace moorvane {

// The working order of a drag that reorders the applications side. The order lives here while
// the pointer moves and reaches the store only when the drag ends, in one piece.
class StripDragController {
public:
    struct Change {
        // This was the first change of a new drag.
        bool started = false;
        // The working order changed.
        bool reordered = false;
    };

    // One change of the drag of `item`, the pointer `translation` points right of where the drag
    // began. The first change of a new drag copies `draftItems` as the working order; later
    // changes never look at them.
    Change handleDrag(const DockItem &item, qreal translation, const QList<DockItem> &draftItems);
    // The order to hand to the store (also when it did not change), or none without a drag;
    // the drag is over afterwards.
    std::optional<QList<DockItem>> endDrag();
    void resetDrag();

    bool isDragging() const { return m_draggingID.has_value(); }
    const std::optional<QUuid> &draggingID() const { return m_draggingID; }
    qreal dragTranslation() const { return m_dragTranslation; }
    qreal dragStartX() const { return m_dragStartX; }
    const std::optional<QList<DockItem>> &dragItems() const { return m_dragItems; }
    // Where the dragged tile's left edge is now.
    qreal floatingX() const { return m_dragStartX + m_dragTranslation; }

private:
    std::optional<QUuid> m_draggingID;
    qreal m_dragTranslation = 0;
    qreal m_dragStartX = 0;
    std::optional<QList<DockItem>> m_dragItems;
};

} // namespace moorvane
