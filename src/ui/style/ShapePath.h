#pragma once

#include <QPainterPath>
#include <QRectF>

namespace moorvane {

// The outlines the kit draws: rounded rectangles with continuous corners (the curvature eases
// into the straight edges instead of meeting a circular arc at a kink), capsules and circles.
class ShapePath {
public:
    static QPainterPath roundedRect(const QRectF &rect, qreal radius);
    // Ends as round as the shorter side allows.
    static QPainterPath capsule(const QRectF &rect);
    // As large as fits, centred.
    static QPainterPath circle(const QRectF &rect);
};

} // namespace moorvane
