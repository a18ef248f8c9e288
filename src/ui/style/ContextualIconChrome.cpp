/*
 * Draws its view through a graphics effect whose look is driven by one animated presence value,
 * from 0 when hidden to 1 when shown. Opacity, scale and blur radius are all derived from
 * presence, and every change of presence schedules a redraw. At 0 nothing is drawn and at 1 the
 * view is drawn untouched. In between, the view's pixmap is blurred, faded and scaled about its
 * centre.
 */
#include "ui/style/ContextualIconChrome.h"

#include "ui/style/ImageBlur.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QPainter>
#include <QWidget>

namespace moorvane {

ContextualIconChrome::ContextualIconChrome(QWidget *view, bool visible)
    : QGraphicsEffect(view)
    , m_presence(visible ? 1.0 : 0.0) {
    connect(&m_presence, &AnimatedValue::valueChanged, this, [this] { update(); });
    view->setGraphicsEffect(this);
}

void ContextualIconChrome::setChromeVisible(bool visible, bool animated) {
    const std::optional<Motion> motion =
        animated ? StyleEnvironment::instance().unlessReduced(MoorvaneStyle::iconChromeSpring())
                 : std::nullopt;
    m_presence.moveTo(visible ? 1.0 : 0.0, motion);
}

qreal ContextualIconChrome::chromeOpacity() const {
    return presence();
}

qreal ContextualIconChrome::chromeScale() const {
    // For example, a presence of 0.5 gives 0.25 + 0.75 * 0.5 = 0.625.
    return hiddenScale + (1 - hiddenScale) * presence();
}

qreal ContextualIconChrome::chromeBlurRadius() const {
    // The blur is full at presence 0 and gone at 1; a presence of 0.5 gives 2.
    return hiddenBlurRadius * (1 - presence());
}

QRectF ContextualIconChrome::boundingRectFor(const QRectF &rect) const {
    // Room for the blur to spread.
    return rect.adjusted(-hiddenBlurRadius, -hiddenBlurRadius, hiddenBlurRadius, hiddenBlurRadius);
}

void ContextualIconChrome::draw(QPainter *painter) {
    if (presence() <= 0) {
        return;
    }
    if (presence() >= 1) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, PadToEffectiveBoundingRect);
    if (pixmap.isNull()) {
        return;
    }
    const qreal ratio = pixmap.devicePixelRatio();
    // ImageBlur counts in image pixels, so the radius is scaled by the pixmap's ratio: 2 points at
    // ratio 2 become 4 pixels.
    const QImage image = ImageBlur::blurred(pixmap.toImage(), chromeBlurRadius() * ratio);
    const QRectF area(offset, pixmap.deviceIndependentSize());

    painter->save();
    // The pixmap was taken in device coordinates, so the world transform is reset before drawing
    // it at its offset.
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * chromeOpacity());
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(area.center());
    painter->scale(chromeScale(), chromeScale());
    painter->translate(-area.center());
    painter->drawImage(area.topLeft(), image);
    painter->restore();
}

} // namespace moorvane
