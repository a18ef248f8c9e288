/*
 * Paints the accent capsule button: an accent fill, lighter while pressed, under white, centred,
 * single-line text. The size hint is the text width and font height plus padding. The fixed size
 * policy keeps the button at exactly that hint.
 */
#include "ui/style/AccentCapsuleButton.h"

#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/SystemFont.h"

#include <QPainter>

namespace moorvane {

namespace {

// A disabled button keeps its look, faded, as the platform's do.
constexpr qreal disabledOpacity = 0.5;

} // namespace

AccentCapsuleButton::AccentCapsuleButton(const QString &text, QWidget *parent)
    : PressableButton(MoorvaneFocusShape::capsule(), FocusRing::Tint::primary, parent) {
    setText(text);
    setFont(SystemFont::forStyle(TextStyle::subheadline, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor AccentCapsuleButton::fillColor() const {
    // While pressed the accent drops to 0.82 opacity; otherwise it is fully opaque.
    return MoorvaneStyle::withOpacity(MoorvaneStyle::accent(), isDown() ? pressedFillOpacity : 1.0);
}

QSize AccentCapsuleButton::sizeHint() const {
    // For example, text 80 wide in a font 17 high gives 80 + 28 = 108 by 17 + 14 = 31.
    const QFontMetrics metrics = fontMetrics();
    return {metrics.horizontalAdvance(text()) + 2 * horizontalPadding,
            metrics.height() + 2 * verticalPadding};
}

void AccentCapsuleButton::paintLabel(QPainter &painter, const QRectF &rect) {
    // Opacity is set before any drawing, so both the capsule and its text fade together.
    if (!isEnabled()) {
        painter.setOpacity(disabledOpacity);
    }
    painter.fillPath(ShapePath::capsule(rect), fillColor());
    painter.setPen(Qt::white);
    painter.setFont(font());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace moorvane
