/*
 * Draws a secondary capsule button on top of PressableButton: paintLabel fills and rings the
 * capsule inside the rect the base class has already scaled, while a private graphics effect
 * paints two blurred shadows beyond the widget's edges and then the widget's own pixels over them.
 * Enter and leave events keep the hover state; the boolean sets the shadow strengths at once,
 * while an animated value eases the ring's opacity and repaints on each step. Colours are read
 * from StyleEnvironment whenever they are drawn.
 */
#include "ui/style/QuietCapsuleButton.h"

#include "ui/style/ImageBlur.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SystemFont.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QPixmap>

namespace moorvane {

namespace {

using platform::ColorScheme;

constexpr qreal disabledOpacity = 0.5;
constexpr qreal liftRadius = 1;
constexpr qreal liftOffset = 1;
constexpr qreal ambientRadius = 2;
constexpr qreal ambientOffset = 2;

bool isDark() {
    return StyleEnvironment::instance().colorScheme() == ColorScheme::dark;
}

// The capsule's soft shadows, drawn around the button and beyond its edges (a widget draws
// only inside itself, an effect around it too). They follow the capsule as it shrinks when
// pressed.
class CapsuleShadows final : public QGraphicsEffect {
public:
    explicit CapsuleShadows(QuietCapsuleButton *button)
        : QGraphicsEffect(button)
        , m_button(button) {}

    QRectF boundingRectFor(const QRectF &rect) const override {
        // The ambient shadow reaches furthest: its image is padded by twice its radius and it sits
        // its offset lower, so 2·2 + 2 = 6 points are added on every side.
        const qreal reach = ambientRadius * 2 + ambientOffset;
        return rect.adjusted(-reach, -reach, reach, reach);
    }

protected:
    void draw(QPainter *painter) override {
        QPoint offset;
        // NoPad gives the widget's pixels alone, with the offset that places them in device
        // coordinates; the world transform is reset below to draw in those same coordinates.
        const QPixmap source = sourcePixmap(Qt::DeviceCoordinates, &offset, NoPad);
        if (source.isNull()) {
            return;
        }
        const QRectF area(offset, source.deviceIndependentSize());
        painter->save();
        painter->setWorldTransform(QTransform());
        if (m_button->isEnabled()) {
            // Scaled about the centre by the label's press scale, so the shadows shrink with it;
            // e.g. a 100 × 30 area at 0.96 gives a 96 × 28.8 capsule.
            QRectF capsule(QPointF(0, 0), area.size() * m_button->pressScale());
            capsule.moveCenter(area.center());
            // Ambient first, then lift, then the button's pixels over both.
            drawShadow(*painter, capsule, m_button->ambientShadowColor(), ambientRadius,
                       ambientOffset, source.devicePixelRatio());
            drawShadow(*painter, capsule, m_button->liftShadowColor(), liftRadius, liftOffset,
                       source.devicePixelRatio());
        }
        painter->drawPixmap(offset, source);
        painter->restore();
    }

private:
    static void drawShadow(QPainter &painter, const QRectF &capsule, const QColor &color,
                           qreal radius, qreal downBy, qreal ratio) {
        // A clear colour, as in the dark appearance, skips the image and blur altogether.
        if (color.alpha() == 0) {
            return;
        }
        // The capsule is drawn inset by this pad, leaving room around it for the blur to spread
        // within the image.
        const qreal pad = radius * 2;
        const QSizeF size = capsule.size() + QSizeF(2 * pad, 2 * pad);
        // Sized in device pixels and tagged with the ratio, so it draws at the capsule's logical
        // size; the blur radius is scaled by the same ratio.
        QImage shape((size * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
        shape.setDevicePixelRatio(ratio);
        shape.fill(Qt::transparent);
        {
            QPainter shapePainter(&shape);
            shapePainter.setRenderHint(QPainter::Antialiasing);
            shapePainter.fillPath(ShapePath::capsule(QRectF(QPointF(pad, pad), capsule.size())),
                                  color);
        }
        // Only around the capsule: under its faint fill a shadow would grey the button itself.
        const QPointF at = capsule.topLeft() + QPointF(-pad, downBy - pad);
        QPainterPath around;
        around.addRect(QRectF(at, size));
        painter.save();
        // The clip is the image's area minus the unshifted capsule, cutting away all of the shadow
        // that would lie under the button.
        painter.setClipPath(around.subtracted(ShapePath::capsule(capsule)));
        painter.drawImage(at, ImageBlur::blurred(shape, radius * ratio));
        painter.restore();
    }

    QuietCapsuleButton *m_button;
};

} // namespace

QuietCapsuleButton::QuietCapsuleButton(const QString &text, QWidget *parent)
    : PressableButton(MoorvaneFocusShape::capsule(), FocusRing::Tint::accent, parent) {
    setText(text);
    setFont(SystemFont::forStyle(TextStyle::subheadline, QFont::Medium));
    // Fixed, so layouts keep the button at sizeHint, which PressableButton also returns as its
    // minimum.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
    // The effect reads this button's colours and press scale each time it draws.
    setGraphicsEffect(new CapsuleShadows(this));
    // Only the ring depends on m_hover's animated value, so each step of its fade needs a repaint.
    connect(&m_hover, &AnimatedValue::valueChanged, this, qOverload<>(&QWidget::update));
}

void QuietCapsuleButton::setHovering(bool hovering) {
    // A repeated enter or leave changes nothing and does not restart the fade.
    if (hovering == m_hovering) {
        return;
    }
    m_hovering = hovering;
    // With reduce motion the ring jumps to its new strength instead of fading.
    m_hover.moveTo(hovering ? 1.0 : 0.0,
                   StyleEnvironment::instance().unlessReduced(MoorvaneStyle::chromeFade()));
    // The shadows follow m_hovering directly, so this repaint shows them at their new strength
    // while the ring may still be fading.
    update();
}

void QuietCapsuleButton::enterEvent(QEnterEvent *event) {
    setHovering(true);
    PressableButton::enterEvent(event);
}

void QuietCapsuleButton::leaveEvent(QEvent *event) {
    setHovering(false);
    PressableButton::leaveEvent(event);
}

QColor QuietCapsuleButton::fillColor() const {
    const ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    // Pressing deepens the fill from 6% to 12% of the primary colour.
    return MoorvaneStyle::withOpacity(MoorvaneStyle::primary(scheme), isDown() ? 0.12 : 0.06);
}

QColor QuietCapsuleButton::ringColor() const {
    const qreal hover = m_hover.value();
    if (isDark()) {
        // Linear between the two strengths; e.g. hover 0.5 in the dark appearance gives 0.08 +
        // 0.05 × 0.5 = 0.105.
        return MoorvaneStyle::withOpacity(Qt::white, 0.08 + (0.13 - 0.08) * hover);
    }
    return MoorvaneStyle::withOpacity(Qt::black, 0.06 + (0.08 - 0.06) * hover);
}

QColor QuietCapsuleButton::liftShadowColor() const {
    if (isDark()) {
        return Qt::transparent;
    }
    return MoorvaneStyle::withOpacity(Qt::black, m_hovering ? 0.08 : 0.06);
}

QColor QuietCapsuleButton::ambientShadowColor() const {
    if (isDark()) {
        return Qt::transparent;
    }
    return MoorvaneStyle::withOpacity(Qt::black, m_hovering ? 0.06 : 0.04);
}

QSize QuietCapsuleButton::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // One line of text plus padding; e.g. text 60 wide in a font 16 high gives 84 × 28.
    return {metrics.horizontalAdvance(text()) + 2 * horizontalPadding,
            metrics.height() + 2 * verticalPadding};
}

void QuietCapsuleButton::paintLabel(QPainter &painter, const QRectF &rect) {
    if (!isEnabled()) {
        // Dims fill, ring and text together; the effect draws no shadows for a disabled button
        // either.
        painter.setOpacity(disabledOpacity);
    }
    painter.fillPath(ShapePath::capsule(rect), fillColor());
    constexpr qreal ringWidth = 1;
    painter.setPen(QPen(ringColor(), ringWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ShapePath::capsule(
        rect.adjusted(ringWidth / 2, ringWidth / 2, -ringWidth / 2, -ringWidth / 2)));
    painter.setPen(MoorvaneStyle::primary(StyleEnvironment::instance().colorScheme()));
    painter.setFont(font());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text());
}

} // namespace moorvane
