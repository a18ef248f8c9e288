/*
 * Keeps a working copy of the order for one drag and moves the dragged item within it whenever the
 * centre of its floating tile falls over another slot. endDrag hands the copy back and clears
 * every field, so the next handleDrag starts afresh.
 */
#include "ui/strip/StripDragController.h"

#include "ui/strip/DockStripGeometry.h"

namespace moorvane {

StripDragController::Change StripDragController::handleDrag(const DockItem &item, qreal translation,
                                                            const QList<DockItem> &draftItems) {
    Change change;
    // A new id starts a new drag, taking its snapshot of the order and its start x once.
    if (m_draggingID != item.id) {
        m_draggingID = item.id;
        m_dragItems = draftItems;
        m_dragStartX = DockStripGeometry::originX(item.id, draftItems);
        change.started = true;
    }
    m_dragTranslation = translation;
    if (!m_dragItems || m_dragItems->isEmpty()) {
        return change;
    }
    QList<DockItem> &order = *m_dragItems;
    qsizetype from = -1;
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (order[i].id == item.id) {
            from = i;
            break;
        }
    }
    // An item not in the working order changes nothing.
    if (from < 0) {
        return change;
    }
    // With a start of 100, a translation of 40 and a 60-point tile, the centre is at 170.
    const qreal centre = floatingX() + DockStripGeometry::tileWidth(order[from]) / 2;
    const qsizetype to = DockStripGeometry::indexAtCenter(centre, order);
    if (to == from) {
        return change;
    }
    // QList::move shifts the items between `from` and `to` by one place.
    order.move(from, to);
    change.reordered = true;
    return change;
}

std::optional<QList<DockItem>> StripDragController::endDrag() {
    std::optional<QList<DockItem>> order = m_dragItems;
    resetDrag();
    return order;
}

void StripDragController::resetDrag() {
    m_draggingID.reset();
    m_dragTranslation = 0;
    m_dragStartX = 0;
    m_dragItems.reset();
}

} // namespace moorvane
