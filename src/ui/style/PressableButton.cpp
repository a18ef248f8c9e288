/*
 * A borderless button that draws its icon and text centred, shrinks toward its centre while held
 * down, and springs back on release, with a FocusRing for keyboard focus. Pressing, releasing,
 * setStatic and appearance changes each call followPressedState. That method picks the scale
 * target from isDown, the static flag and the reduce-motion setting, then moves the AnimatedValue,
 * and each change of value repaints. paintEvent scales the painter about the centre before
 * painting the label.
 */
#include "ui/style/PressableButton.h"

#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QPainter>
#include <algorithm>

namespace moorvane {

namespace {

// The gap between icon and text, used by both sizeHint and paintLabel so that measuring and
// drawing agree.
constexpr int iconToText = 6;

} // namespace

PressableButton::PressableButton(QWidget *parent)
    : PressableButton(MoorvaneFocusShape::rounded(8), FocusRing::Tint::accent, parent) {}

PressableButton::PressableButton(const MoorvaneFocusShape &shape, FocusRing::Tint ringTint,
                                 QWidget *parent)
    : QAbstractButton(parent)
    , m_focusRing(new FocusRing(this, shape, ringTint)) {
    // Like the platform's buttons, a click does not take the keyboard focus away from where
    // the user is typing.
    setFocusPolicy(Qt::TabFocus);
    connect(this, &QAbstractButton::pressed, this, &PressableButton::followPressedState);
    connect(this, &QAbstractButton::released, this, &PressableButton::followPressedState);
    connect(&m_pressScale, &AnimatedValue::valueChanged, this, qOverload<>(&QWidget::update));
    // An appearance change can switch reduce motion on or off, so the scale target is worked out
    // again rather than left as it was.
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this, [this] {
        followPressedState();
        update();
    });
}

void PressableButton::setStatic(bool isStatic) {
    m_static = isStatic;
    followPressedState();
}

void PressableButton::setFocusShape(const MoorvaneFocusShape &shape) {
    m_focusRing->setShape(shape);
}

void PressableButton::followPressedState() {
    const StyleEnvironment &environment = StyleEnvironment::instance();
    // Static buttons, and every button while motion is reduced, never shrink: their target stays 1
    // even while held down.
    const bool shrinks = !m_static && !environment.reduceMotion();
    m_pressScale.moveTo(shrinks && isDown() ? pressedScale : 1.0,
                        environment.unlessReduced(MoorvaneStyle::pressSpring()));
}

QSize PressableButton::sizeHint() const {
    const QSize iconArea = icon().isNull() ? QSize() : iconSize();
    const QSize textArea =
        text().isEmpty() ? QSize() : fontMetrics().size(Qt::TextSingleLine, text());
    // The gap is added only when there is both an icon and text.
    const int gap = iconArea.isValid() && textArea.isValid() ? iconToText : 0;
    return {iconArea.width() + gap + textArea.width(),
            std::max(iconArea.height(), textArea.height())};
}

void PressableButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = rect();
    const qreal scale = pressScale();
    // Translating to the centre, scaling, then translating back scales about the centre: at a
    // scale of 0.9, a button 100 wide loses 5 on each side.
    painter.translate(area.center());
    painter.scale(scale, scale);
    painter.translate(-area.center());
    paintLabel(painter, area);
}

void PressableButton::paintLabel(QPainter &painter, const QRectF &rect) {
    const QSize content = sizeHint();
    QRectF place(QPointF(0, 0), QSizeF(content));
    // The whole content block is centred in the area; the icon goes at its left and the text
    // follows it.
    place.moveCenter(rect.center());
    const QIcon::Mode mode = isEnabled() ? QIcon::Normal : QIcon::Disabled;
    qreal x = place.left();
    if (!icon().isNull()) {
        // The icon is centred vertically on the area, not on the content block.
        const QRectF iconRect(QPointF(x, rect.center().y() - iconSize().height() / 2.0),
                              QSizeF(iconSize()));
        icon().paint(&painter, iconRect.toRect(), Qt::AlignCenter, mode,
                     isChecked() ? QIcon::On : QIcon::Off);
        // The text starts after the icon's right edge plus the same gap that sizeHint counted.
        x = iconRect.right() + iconToText;
    }
    if (!text().isEmpty()) {
        painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                       QPalette::ButtonText));
        // The text fills from x to the block's right edge and is centred vertically in the block.
        painter.drawText(QRectF(x, place.top(), place.right() - x, place.height()),
                         Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text());
    }
}

} // namespace moorvane
