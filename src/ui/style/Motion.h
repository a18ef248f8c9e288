#pragma once

#include <QEasingCurve>
#include <chrono>

namespace moorvane {

// One of the kit's named animations: how long a change takes and the curve it follows.
struct Motion {
    std::chrono::milliseconds duration;
    QEasingCurve curve;

    // The platform's ease-out: fast at first, slowing into the end.
    static Motion easeOut(std::chrono::milliseconds duration);
};

} // namespace moorvane
