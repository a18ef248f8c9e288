/*
 * Fills a fixed 9 by 60 point slot with a 1 by 44 point capsule at its centre, in the scheme's
 * primary colour at 22% opacity, repainting on every style change; clicks pass through it and
 * screen readers are told to skip it.
 */
#include "ui/strip/SideDivider.h"

#include "ui/style/AccessibilityHiding.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/StyleEnvironment.h"

#include <QPainter>

namespace moorvane {

SideDivider::SideDivider(QWidget *parent)
    : QWidget(parent) {
    setFixedSize(slotWidth, slotHeight);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibilityHiding::hide(this);
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            qOverload<>(&QWidget::update));
}

void SideDivider::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF line(0, 0, 1, lineHeight);
    // Centred at (4.5, 30), the line spans x 4 to 5 and y 8 to 52.
    line.moveCenter(QRectF(rect()).center());
    const platform::ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    painter.setPen(Qt::NoPen);
    painter.setBrush(MoorvaneStyle::withOpacity(MoorvaneStyle::primary(scheme), lineOpacity));
    painter.drawPath(ShapePath::capsule(line));
}

} // namespace moorvane
