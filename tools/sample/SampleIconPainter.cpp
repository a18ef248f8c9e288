/*
 * Draws a sample application icon in memory: a rounded square filled with a vertical gradient of
 * the given colour, with the name's first letter centred on it in white.
 */
#include "sample/SampleIconPainter.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>

namespace moorvane::sample {

QImage SampleIconPainter::paint(const QString &name, const QColor &color) {
    // Premultiplied ARGB with a transparent fill keeps everything outside the rounded square
    // clear, so only the body shows in the Dock.
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The margin and corner of the icon grid a Mac's application icons follow.
    const QRectF body(side * 0.1, side * 0.1, side * 0.8, side * 0.8);
    QLinearGradient fill(body.topLeft(), body.bottomLeft());
    fill.setColorAt(0, color.lighter(125));
    fill.setColorAt(1, color.darker(115));
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    // At side 256 the corner radius is about 46 pixels.
    painter.drawRoundedRect(body, side * 0.18, side * 0.18);

    QFont font;
    font.setPixelSize(int(side * 0.46));
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(Qt::white);
    // An empty name gives an empty string here, so the icon has no letter.
    painter.drawText(body, Qt::AlignCenter, name.left(1).toUpper());
    return image;
}

} // namespace moorvane::sample
