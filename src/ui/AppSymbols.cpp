#include "ui/AppSymbols.h"

#include "ui/PaintedIconEngine.h"

#include <QPainter>
#include <QPainterPath>

namespace moorvane {

namespace {

QPen strokeOf(const QColor &ink, qreal width) {
    QPen pen(ink, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void drawMissingApplication(QPainter &painter, const QColor &ink) {
    painter.setBrush(Qt::NoBrush);
    painter.setPen(strokeOf(ink, 6));
    painter.drawRoundedRect(QRectF(9, 9, 82, 82), 19, 19);

    // The hook of the question mark: three quarters of a circle from its left, ending below
    // its centre, then the stem.
    QPainterPath mark;
    const QRectF hook(37, 25, 26, 26);
    mark.arcMoveTo(hook, 180);
    mark.arcTo(hook, 180, -270);
    mark.lineTo(50, 60);
    painter.setPen(strokeOf(ink, 7.5));
    painter.drawPath(mark);

    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(QPointF(50, 73), 5, 5);
}

void drawSpacer(QPainter &painter, const QColor &ink) {
    QPainterPath box;
    box.moveTo(16, 46);
    box.lineTo(16, 64);
    box.lineTo(84, 64);
    box.lineTo(84, 46);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(strokeOf(ink, 7));
    painter.drawPath(box);
}

} // namespace

QIcon AppSymbols::missingApplication() {
    // QIcon owns the engine.
    return QIcon(new PaintedIconEngine(QStringLiteral("questionmark.app"), drawMissingApplication));
}

QIcon AppSymbols::spacer() {
    return QIcon(new PaintedIconEngine(QStringLiteral("space"), drawSpacer));
}

} // namespace moorvane
