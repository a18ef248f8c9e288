/*
 * Paints a 1-point rounded outline along the widget's own rectangle in the shelf stroke colour of
 * the current scheme, repainting on every style change, and lets clicks pass through to the tiles
 * beneath.
 */
#include "ui/strip/ShelfOutline.h"

#include "ui/style/AccessibilityHiding.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/StyleEnvironment.h"

#include <QPainter>

namespace moorvane {

ShelfOutline::ShelfOutline(QWidget *parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibilityHiding::hide(this);
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            qOverload<>(&QWidget::update));
}

void ShelfOutline::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A pen strokes centred on its path, so insetting by half the width keeps the line inside the
    // widget; shrinking the radius by the same half (22 to 21.5) keeps the curve concentric with
    // the shelf corner.
    const qreal half = lineWidth / 2;
    painter.setPen(
        QPen(MoorvaneStyle::shelfStroke(StyleEnvironment::instance().colorScheme()), lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(ShapePath::roundedRect(QRectF(rect()).adjusted(half, half, -half, -half),
                                            cornerRadius - half));
}

} // namespace moorvane
