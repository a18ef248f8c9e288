/*
 * Builds a focus shape's outline as a painter path inside the rectangle shrunk by the inset, using
 * ShapePath for each kind.
 */
#include "ui/style/MoorvaneFocusShape.h"

#include "ui/style/ShapePath.h"

#include <algorithm>

namespace moorvane {

QPainterPath MoorvaneFocusShape::path(const QRectF &rect, qreal inset) const {
    const QRectF inner = rect.adjusted(inset, inset, -inset, -inset);
    switch (kind) {
    case Kind::rounded:
        // The corner radius shrinks by the inset but never below 0, so radius 8 with inset 1 gives
        // 7.
        return ShapePath::roundedRect(inner, std::max<qreal>(cornerRadius - inset, 0));
    case Kind::capsule:
        return ShapePath::capsule(inner);
    case Kind::circle:
        return ShapePath::circle(inner);
    }
    return {};
}

} // namespace moorvane
