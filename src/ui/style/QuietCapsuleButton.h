#pragma once

#include "ui/style/PressableButton.h"

namespace moorvane {

// A secondary action ("Add Spacer", "Browse…"): medium-weight text on a faint capsule of the
// primary colour, with a hairline ring that firms up while the pointer is over it and, in the
// light appearance, two soft shadows lifting it off the window. It shrinks like every
// pressable button; its focus ring is a capsule in the accent colour.
class QuietCapsuleButton final : public PressableButton {
    Q_OBJECT

public:
    explicit QuietCapsuleButton(const QString &text, QWidget *parent = nullptr);

    bool isHovering() const { return m_hovering; }

    // What is drawn now, in the current appearance.
    QColor fillColor() const;
    QColor ringColor() const;
    // The lift shadow (radius 1, 1 point down) and the ambient one (radius 2, 2 points down);
    // clear in the dark appearance.
    QColor liftShadowColor() const;
    QColor ambientShadowColor() const;

    QSize sizeHint() const override;

    static constexpr int horizontalPadding = 12;
    static constexpr int verticalPadding = 6;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintLabel(QPainter &painter, const QRectF &rect) override;

private:
    void setHovering(bool hovering);

    bool m_hovering = false;
    // 0 with the pointer away, 1 over the button: the ring fades between its two strengths.
    AnimatedValue m_hover{0.0};
};

} // namespace moorvane
