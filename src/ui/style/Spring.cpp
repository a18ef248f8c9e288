#include "ui/style/Spring.h"

#include <cmath>
#include <numbers>

namespace moorvane {

namespace {

// The critically damped spring x(t) = 1 − (1 + ωt)·e^(−ωt), after ωt radians.
double travelled(double phase) {
    return 1.0 - (1.0 + phase) * std::exp(-phase);
}

// The phase ωt at which the spring is within this fraction of its target.
constexpr double settledWithin = 0.001;

double settlingPhase() {
    // (1 + p)·e^(−p) falls steadily for p > 0: halve the interval until it is tight.
    double low = 0.0;
    double high = 50.0;
    for (int step = 0; step < 60; ++step) {
        const double middle = (low + high) / 2.0;
        if (1.0 - travelled(middle) > settledWithin) {
            low = middle;
        } else {
            high = middle;
        }
    }
    return high;
}

const double settledPhase = settlingPhase();

// The easing curve of every critically damped spring: progress through the settling time to
// the fraction travelled, scaled so that the end is exactly the target.
qreal criticallyDampedEasing(qreal progress) {
    if (progress >= 1.0) {
        return 1.0;
    }
    return travelled(progress * settledPhase) / travelled(settledPhase);
}

} // namespace

double Spring::angularFrequency() const {
    return 2.0 * std::numbers::pi / m_response;
}

double Spring::position(double seconds) const {
    return seconds <= 0.0 ? 0.0 : travelled(angularFrequency() * seconds);
}

std::chrono::milliseconds Spring::settlingDuration() const {
    const double seconds = settledPhase / angularFrequency();
    return std::chrono::milliseconds(std::lround(seconds * 1000.0));
}

Motion Spring::motion() const {
    QEasingCurve curve;
    curve.setCustomType(criticallyDampedEasing);
    return {settlingDuration(), curve};
}

} // namespace moorvane
