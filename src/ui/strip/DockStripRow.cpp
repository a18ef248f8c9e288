/*
 * Lays out child widgets side by side, with one AnimatedValue per widget driving its x, so
 * arrange() can slide an element along a spring or set it at once; tops and outsets are kept in
 * side hashes that moveWidget() applies. positionOf() creates an element's animated value on first
 * use, parented to the element, and clears the element from all three hashes when it is destroyed.
 * arrange() also resizes the row to the last element's right edge plus the trailing padding, the
 * width a scroll area holding the row can scroll across.
 */
#include "ui/strip/DockStripRow.h"

#include "ui/strip/DockStripGeometry.h"
#include "ui/style/AnimatedValue.h"
#include "ui/style/MoorvaneStyle.h"

#include <cmath>

namespace moorvane {

DockStripRow::DockStripRow(QWidget *parent)
    : QWidget(parent) {
    // An empty row: padding on both sides and the full row height.
    resize(static_cast<int>(2 * DockStripGeometry::rowPadding),
           static_cast<int>(DockStripGeometry::rowHeight));
}

DockStripRow::~DockStripRow() {
    // The elements outlive this part of the row: they must not report to it as they go.
    for (auto element = m_positions.cbegin(); element != m_positions.cend(); ++element) {
        // Every key is an element still alive, because the destroyed handler removes an element's
        // entries before it goes.
        disconnect(element.key(), &QObject::destroyed, this, nullptr);
    }
}

AnimatedValue *DockStripRow::positionOf(QWidget *widget) {
    // value() gives null for a widget not seen before, which then gets a new position.
    if (AnimatedValue *known = m_positions.value(widget)) {
        return known;
    }
    // Belongs to the element, so it goes with it.
    auto *position = new AnimatedValue(0, widget);
    m_positions.insert(widget, position);
    connect(position, &AnimatedValue::valueChanged, this,
            [this, widget](qreal x) { moveWidget(widget, x); });
    connect(widget, &QObject::destroyed, this, [this, widget] {
        m_positions.remove(widget);
        m_tops.remove(widget);
        m_outsets.remove(widget);
    });
    return position;
}

void DockStripRow::arrange(const QList<Slot> &places, qreal trailingPadding, bool animated) {
    const qreal spacing = DockStripGeometry::itemSpacing;
    const qreal contentTop = DockStripGeometry::rowPadding;
    const qreal contentHeight = DockStripGeometry::tileHeight;
    qreal x = DockStripGeometry::rowPadding;
    for (qsizetype i = 0; i < places.size(); ++i) {
        const Slot &place = places[i];
        // Checked before positionOf(), which registers the widget, so only a widget placed before
        // can animate.
        const bool known = m_positions.contains(place.widget);
        AnimatedValue *position = positionOf(place.widget);
        // Centres the element in the 60-point content band below the 8-point padding; e.g. a
        // 52-point add tile gets top 8 + (60 - 52) / 2 = 12.
        m_tops.insert(place.widget, contentTop + (contentHeight - place.height) / 2);
        m_outsets.insert(place.widget, place.outset);
        // A first placement jumps even when animation is asked, so a new tile does not slide in
        // from x 0.
        if (known && animated) {
            position->moveTo(x, MoorvaneStyle::defaultSpring());
        } else {
            position->moveTo(x, std::nullopt);
        }
        // moveTo() is silent when the value stays: the top or outset may still have changed.
        moveWidget(place.widget, position->value());
        // Spacing follows each element but the last, so x ends at the last right edge; e.g. two
        // 56-point tiles give 8 + 56 + 8 + 56 = 128, and with a trailing padding of 8 the row is
        // 136 wide.
        x += place.width;
        if (i + 1 < places.size()) {
            x += spacing;
        }
    }
    // Rounded up, so a fractional right edge is never cut off.
    resize(static_cast<int>(std::ceil(x + trailingPadding)),
           static_cast<int>(DockStripGeometry::rowHeight));
}

qreal DockStripRow::placedX(QWidget *widget) const {
    const AnimatedValue *position = m_positions.value(widget);
    // 0 for a widget never arranged.
    return position ? position->value() : 0;
}

qreal DockStripRow::targetX(QWidget *widget) const {
    const AnimatedValue *position = m_positions.value(widget);
    return position ? position->target() : 0;
}

void DockStripRow::placeOver(QWidget *widget, qreal x, int outset) {
    // Uses the top padding rather than the stored centred top, and leaves the animated value
    // untouched; raise() draws the widget over its neighbours.
    widget->move(static_cast<int>(std::lround(x)) - outset,
                 static_cast<int>(DockStripGeometry::rowPadding) - outset);
    widget->raise();
}

void DockStripRow::moveWidget(QWidget *widget, qreal x) {
    const int outset = m_outsets.value(widget);
    // The outset comes off both coordinates, so the room the widget keeps around itself lies
    // outside the element's place.
    widget->move(static_cast<int>(std::lround(x)) - outset,
                 static_cast<int>(std::lround(m_tops.value(widget))) - outset);
}

} // namespace moorvane
