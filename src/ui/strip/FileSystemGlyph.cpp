#include "ui/strip/FileSystemGlyph.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace moorvane {

namespace {

// Drawn on a 32-point square and kept at the scales a tile is shown at.
constexpr qreal glyphSide = 32;

QPainterPath folderShape() {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    // The tab, then the body over it.
    path.addRoundedRect(QRectF(3, 6, 11, 6), 1.5, 1.5);
    path.addRoundedRect(QRectF(3, 9, 26, 18), 2, 2);
    return path;
}

QPainterPath documentShape() {
    // A page with its top right corner folded.
    QPainterPath path;
    path.moveTo(7, 3);
    path.lineTo(19, 3);
    path.lineTo(25, 9);
    path.lineTo(25, 29);
    path.lineTo(7, 29);
    path.closeSubpath();
    return path;
}

QIcon drawnGlyph(const QPainterPath &shape, const QColor &fill, const QColor &edge) {
    QIcon icon;
    for (const int scale : {1, 2}) {
        QPixmap pixmap(static_cast<int>(glyphSide) * scale, static_cast<int>(glyphSide) * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(edge, 1));
        painter.setBrush(fill);
        painter.drawPath(shape);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon FileSystemGlyph::folder() {
    return drawnGlyph(folderShape(), QColor(0x5A, 0xA9, 0xE6), QColor(0x2F, 0x7C, 0xBF));
}

QIcon FileSystemGlyph::document() {
    return drawnGlyph(documentShape(), QColor(0xF7, 0xF7, 0xF7), QColor(0x8A, 0x8A, 0x8A));
}

} // namespace moorvane
