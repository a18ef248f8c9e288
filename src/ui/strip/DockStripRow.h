#pragma once

#include <QHash>
#include <QList>
#include <QWidget>

namespace moorvane {

class AnimatedValue;

// The strip's row of tiles: it places its elements side by side, 8 points apart, centred on
// the row's height, inside 8 points of padding (more on the right when asked). A change of
// place slides along the default spring when the caller wants it animated; otherwise, and for
// an element placed for the first time, it jumps.
class DockStripRow final : public QWidget {
    Q_OBJECT

public:
    struct Slot {
        QWidget *widget = nullptr;
        // The element's own width and height, without the room its widget keeps around it.
        qreal width = 0;
        qreal height = 0;
        int outset = 0;
    };

    explicit DockStripRow(QWidget *parent = nullptr);
    ~DockStripRow() override;

    void arrange(const QList<Slot> &places, qreal trailingPadding, bool animated);
    // Where an element's left edge sits now, and where it is going.
    qreal placedX(QWidget *widget) const;
    qreal targetX(QWidget *widget) const;
    // Puts an element at a place at once, above the others: the tile that follows a drag.
    void placeOver(QWidget *widget, qreal x, int outset);

private:
    AnimatedValue *positionOf(QWidget *widget);
    void moveWidget(QWidget *widget, qreal x);

    QHash<QWidget *, AnimatedValue *> m_positions;
    QHash<QWidget *, qreal> m_tops;
    QHash<QWidget *, int> m_outsets;
};

} // namespace moorvane
