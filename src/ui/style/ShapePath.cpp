#include "ui/style/ShapePath.h"

#include <algorithm>

namespace moorvane {

namespace {

// A continuous corner reaches this many radii along each edge; its three Bézier segments use
// the control points below, in radii from the corner. These are the proportions of the
// platform's own continuous corners.
constexpr qreal cornerReach = 1.52866483;
constexpr qreal firstControl = 1.08849323;
constexpr qreal secondControl = 0.86840689;
constexpr qreal firstJoinAlong = 0.63149399;
constexpr qreal firstJoinAcross = 0.07491100;
constexpr qreal middleControlAlong = 0.37282392;
constexpr qreal middleControlAcross = 0.16906013;

// One corner, from the point on the edge arriving at it to the point on the edge leaving it.
// `corner` is the sharp corner; `in` points from the corner along the arriving edge and `out`
// along the leaving one, each one radius long.
void addCorner(QPainterPath &path, QPointF corner, QPointF in, QPointF out) {
    const auto at = [&](qreal alongIn, qreal alongOut) {
        return corner + in * alongIn + out * alongOut;
    };
    path.cubicTo(at(firstControl, 0), at(secondControl, 0), at(firstJoinAlong, firstJoinAcross));
    path.cubicTo(at(middleControlAlong, middleControlAcross),
                 at(middleControlAcross, middleControlAlong), at(firstJoinAcross, firstJoinAlong));
    path.cubicTo(at(0, secondControl), at(0, firstControl), at(0, cornerReach));
}

} // namespace

QPainterPath ShapePath::roundedRect(const QRectF &rect, qreal radius) {
    QPainterPath path;
    const qreal shorter = std::min(rect.width(), rect.height());
    if (radius <= 0 || shorter <= 0) {
        path.addRect(rect);
        return path;
    }
    if (radius * cornerReach > shorter / 2) {
        // No room for the eased corner: the plain round corner fits where it does not.
        path.addRoundedRect(rect, std::min(radius, shorter / 2), std::min(radius, shorter / 2));
        return path;
    }
    const qreal r = radius;
    const qreal reach = r * cornerReach;
    const QPointF right(r, 0);
    const QPointF down(0, r);
    path.moveTo(rect.left() + reach, rect.top());
    path.lineTo(rect.right() - reach, rect.top());
    addCorner(path, rect.topRight(), -right, down);
    path.lineTo(rect.right(), rect.bottom() - reach);
    addCorner(path, rect.bottomRight(), -down, -right);
    path.lineTo(rect.left() + reach, rect.bottom());
    addCorner(path, rect.bottomLeft(), right, -down);
    path.lineTo(rect.left(), rect.top() + reach);
    addCorner(path, rect.topLeft(), down, right);
    path.closeSubpath();
    return path;
}

QPainterPath ShapePath::capsule(const QRectF &rect) {
    const qreal radius = std::min(rect.width(), rect.height()) / 2;
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath ShapePath::circle(const QRectF &rect) {
    const qreal diameter = std::min(rect.width(), rect.height());
    QPainterPath path;
    path.addEllipse(QRectF(rect.center().x() - diameter / 2, rect.center().y() - diameter / 2,
                           diameter, diameter));
    return path;
}

} // namespace moorvane
