#pragma once

#include "ui/style/AnimatedValue.h"
#include "ui/style/FocusRing.h"
#include "ui/style/MoorvaneFocusShape.h"

#include <QAbstractButton>

namespace moorvane {

// A button whose label shrinks slightly about its centre while it is pressed, by mouse or by
// keyboard (Space), springing back when released; a static button never shrinks, and neither
// does any button while the user asks for less motion. It carries the kit's focus ring in the
// accent colour, and is reached with Tab.
//
// The label is the button's icon and text, centred, unless a subclass draws its own.
class PressableButton : public QAbstractButton {
    Q_OBJECT

public:
    explicit PressableButton(QWidget *parent = nullptr);

    bool isStatic() const { return m_static; }
    void setStatic(bool isStatic);
    void setFocusShape(const MoorvaneFocusShape &shape);
    FocusRing *focusRing() const { return m_focusRing; }

    // The label's scale as drawn now, and the scale it is moving to.
    qreal pressScale() const { return m_pressScale.value(); }
    qreal targetPressScale() const { return m_pressScale.target(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    static constexpr qreal pressedScale = 0.96;

protected:
    PressableButton(const MoorvaneFocusShape &shape, FocusRing::Tint ringTint, QWidget *parent);

    void paintEvent(QPaintEvent *event) override;
    // Draws the label into `rect`, already scaled.
    virtual void paintLabel(QPainter &painter, const QRectF &rect);

private:
    void followPressedState();

    bool m_static = false;
    AnimatedValue m_pressScale{1.0};
    FocusRing *m_focusRing;
};

} // namespace moorvane
