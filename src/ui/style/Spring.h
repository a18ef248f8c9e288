#pragma once

#include "ui/style/Motion.h"

#include <chrono>

namespace moorvane {

// A critically damped spring (damping fraction 1, no blending): it pulls a value to its
// target as fast as a spring can without overshooting. The response is the period of the
// undamped spring, so a shorter response is a stiffer, quicker spring.
//
// Since the damping is fixed, the path from start to target, measured against the time the
// spring takes to settle, is the same for every response: one easing curve serves every
// spring, and the response only sets the duration.
class Spring {
public:
    explicit constexpr Spring(double responseSeconds)
        : m_response(responseSeconds) {}

    double response() const { return m_response; }
    // The fraction of the way to the target after `seconds`: 0 at the start, approaching 1.
    double position(double seconds) const;
    // When the spring is within a thousandth of the way of its target, where it stops.
    std::chrono::milliseconds settlingDuration() const;
    Motion motion() const;

private:
    // 2π over the response, in radians per second.
    double angularFrequency() const;

    double m_response;
};

} // namespace moorvane
