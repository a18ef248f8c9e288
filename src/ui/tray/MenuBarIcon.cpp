#include "ui/tray/MenuBarIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace moorvane {

namespace {

// Drawn on a 22-point square, the usual height of a tray item.
constexpr qreal side = 22;

QPainterPath glyph() {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // The shelf along the bottom.
    path.addRoundedRect(QRectF(2, 15, 18, 4), 1.5, 1.5);
    // Three tiles standing on it.
    for (const qreal left : {3.0, 8.5, 14.0}) {
        path.addRoundedRect(QRectF(left, 8, 5, 5.5), 1.2, 1.2);
    }
    return path;
}

QPixmap drawn(int scale) {
    QPixmap pixmap(static_cast<int>(side) * scale, static_cast<int>(side) * scale);
    pixmap.setDevicePixelRatio(scale);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = glyph();
    painter.setPen(
        QPen(QColor(255, 255, 255, 200), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x24, 0x24, 0x28));
    painter.drawPath(path);
    return pixmap;
}

} // namespace

QIcon MenuBarIcon::icon() {
    QIcon icon;
    for (const int scale : {1, 2, 3}) {
        icon.addPixmap(drawn(scale));
    }
    icon.setIsMask(true);
    return icon;
}

} // namespace moorvane
