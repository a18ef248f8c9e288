/*
 * Paints a fixed-size filled circle with a thin ring in the scheme's primary colour at ring
 * opacity, hidden from accessibility. It repaints whenever the style environment changes, so the
 * ring follows the colour scheme.
 */
#include "ui/ColorDot.h"

#include "ui/style/AccessibilityHiding.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QPainter>

namespace moorvane {

ColorDot::ColorDot(const QColor &color, int diameter, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_diameter(diameter) {
    setFixedSize(diameter, diameter);
    AccessibilityHiding::hide(this);
    // The ring colour is read at paint time, so a repaint is all a scheme change needs.
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            qOverload<>(&QWidget::update));
}

void ColorDot::setColor(const QColor &color) {
    // An equal colour skips the repaint.
    if (color == m_color) {
        return;
    }
    m_color = color;
    update();
}

QColor ColorDot::ringColor() const {
    return MoorvaneStyle::withOpacity(
        MoorvaneStyle::primary(StyleEnvironment::instance().colorScheme()), ringOpacity);
}

QSize ColorDot::sizeHint() const {
    return {m_diameter, m_diameter};
}

void ColorDot::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal side = m_diameter;
    const QRectF circle((width() - side) / 2, (height() - side) / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(m_color);
    painter.drawEllipse(circle);
    // Stroked inside the edge: the dot stays exactly its diameter across.
    const qreal inset = ringWidth / 2;
    painter.setPen(QPen(ringColor(), ringWidth));
    painter.setBrush(Qt::NoBrush);
    // With a ring width of 2, the inset is 1, so the stroke's outer edge lands exactly on the
    // circle's edge.
    painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
}

} // namespace moorvane
