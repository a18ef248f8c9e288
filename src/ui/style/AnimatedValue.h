#pragma once

#include "ui/style/Motion.h"

#include <QObject>
#include <optional>

class QVariantAnimation;

namespace moorvane {

// A number a widget draws with (a scale, an opacity, a blend between two looks) that moves to
// each new target along one of the kit's named motions, or jumps there.
class AnimatedValue final : public QObject {
    Q_OBJECT

public:
    explicit AnimatedValue(qreal initial, QObject *parent = nullptr);

    qreal value() const { return m_value; }
    qreal target() const { return m_target; }
    bool isMoving() const;

    // Moves from wherever the value is now; without a motion the value is the target at once.
    void moveTo(qreal target, const std::optional<Motion> &motion);

Q_SIGNALS:
    void valueChanged(qreal value);

private:
    void show(qreal value);

    qreal m_value;
    qreal m_target;
    QVariantAnimation *m_animation;
};

} // namespace moorvane
