#pragma once

#include <QPainterPath>
#include <QRectF>

namespace moorvane {

// The outline of a control's focus ring: a rounded rectangle with continuous corners of a
// given radius, a capsule, or a circle.
struct MoorvaneFocusShape {
    enum class Kind { rounded, capsule, circle };

    Kind kind = Kind::rounded;
    qreal cornerRadius = 8; // for rounded only

    static MoorvaneFocusShape rounded(qreal radius) { return {Kind::rounded, radius}; }
    static MoorvaneFocusShape capsule() { return {Kind::capsule, 0}; }
    static MoorvaneFocusShape circle() { return {Kind::circle, 0}; }

    // The shape filling `rect`. Inset by `inset` on every side, as a stroke drawn inside the
    // shape's edge is: a rounded rectangle's corners shrink with it, so the two stay parallel.
    QPainterPath path(const QRectF &rect, qreal inset = 0) const;

    bool operator==(const MoorvaneFocusShape &) const = default;
};

} // namespace moorvane
