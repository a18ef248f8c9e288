/*
 * Holds a number that a widget draws with and moves it toward a target, either at once or through
 * a QVariantAnimation. Each animation step goes through show, which stores the value and emits
 * valueChanged only when it really differs. moveTo stops any running animation and starts again
 * from the current value, so a new target given mid-move carries on smoothly from wherever the
 * value stands.
 */
#include "ui/style/AnimatedValue.h"

#include <QVariantAnimation>
#include <cmath>

namespace moorvane {

namespace {

// Values this close draw the same.
bool same(qreal one, qreal other) {
    return std::abs(one - other) < 1e-9;
}

} // namespace

AnimatedValue::AnimatedValue(qreal initial, QObject *parent)
    : QObject(parent)
    , m_value(initial)
    , m_target(initial)
    , m_animation(new QVariantAnimation(this)) {
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { show(value.toReal()); });
}

bool AnimatedValue::isMoving() const {
    return m_animation->state() == QAbstractAnimation::Running;
}

void AnimatedValue::moveTo(qreal target, const std::optional<Motion> &motion) {
    // The same target again is skipped while the value is already moving there or already there,
    // so repeated calls do not restart the animation.
    if (same(target, m_target) && (isMoving() || same(m_value, target))) {
        return;
    }
    m_target = target;
    m_animation->stop();
    // With no motion, a zero-length motion, or a value already at the target, the value jumps;
    // show emits only if it actually changed.
    if (!motion || motion->duration.count() <= 0 || same(m_value, target)) {
        show(target);
        return;
    }
    m_animation->setDuration(static_cast<int>(motion->duration.count()));
    m_animation->setEasingCurve(motion->curve);
    m_animation->setStartValue(m_value);
    m_animation->setEndValue(target);
    m_animation->start();
}

void AnimatedValue::show(qreal value) {
    if (same(value, m_value)) {
        return;
    }
    m_value = value;
    Q_EMIT valueChanged(value);
}

} // namespace moorvane
