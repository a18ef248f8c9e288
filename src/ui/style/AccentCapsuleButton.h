#pragma once

#include "ui/style/PressableButton.h"

namespace moorvane {

// The primary action of a window ("Save Changes", "Use This Dock"): white semibold text on a
// capsule of the accent colour, which darkens a little while pressed. It shrinks like every
// pressable button, and its focus ring is a capsule in the primary colour.
class AccentCapsuleButton final : public PressableButton {
    Q_OBJECT

public:
    explicit AccentCapsuleButton(const QString &text, QWidget *parent = nullptr);

    // The capsule's fill as drawn now.
    QColor fillColor() const;

    QSize sizeHint() const override;

    static constexpr int horizontalPadding = 14;
    static constexpr int verticalPadding = 7;
    static constexpr qreal pressedFillOpacity = 0.82;

protected:
    void paintLabel(QPainter &painter, const QRectF &rect) override;
};

} // namespace moorvane
