#include "ui/style/Motion.h"

#include <QPointF>

namespace moorvane {

Motion Motion::easeOut(std::chrono::milliseconds duration) {
    // The cubic Bézier timing curve (0, 0, 0.58, 1), as the platform's ease-out.
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return {duration, curve};
}

} // namespace moorvane
