/*
 * Draws a dock's colour as a filled circle with a thin ring just inside its edge, either as a
 * fixed-size widget or as an icon with several resolutions. Both go through the static paint. The
 * ring colour is looked up from the current colour scheme each time it paints, and the widget
 * repaints whenever the style environment changes, so the ring follows the appearance.
 */
#include "ui/style/ColorDot.h"

#include "ui/style/AccessibilityHiding.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QPainter>
#include <QPixmap>

namespace moorvane {

ColorDot::ColorDot(const QColor &color, int diameter, QWidget *parent)
    : QWidget(parent)
    , m_color(color)
    , m_diameter(diameter) {
    setFixedSize(diameter, diameter);
    // Done in the constructor, because AccessibilityHiding must act before anything asks for the
    // widget's accessible interface.
    AccessibilityHiding::hide(this);
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            qOverload<>(&QWidget::update));
}

void ColorDot::setColor(const QColor &color) {
    // An equal colour triggers no repaint.
    if (color == m_color) {
        return;
    }
    m_color = color;
    update();
}

QColor ColorDot::ringColor() {
    return MoorvaneStyle::withOpacity(
        MoorvaneStyle::primary(StyleEnvironment::instance().colorScheme()), ringOpacity);
}

QSize ColorDot::sizeHint() const {
    return {m_diameter, m_diameter};
}

QColor ColorDot::colorOf(const ProfileColor &color) {
    const SrgbColor srgb = color.color();
    return QColor::fromRgbF(static_cast<float>(srgb.red), static_cast<float>(srgb.green),
                            static_cast<float>(srgb.blue));
}

QIcon ColorDot::icon(const QColor &color, int diameter) {
    QIcon icon;
    // Crisp on ordinary and high-density screens alike.
    for (const int scale : {1, 2, 3}) {
        QPixmap pixmap(diameter * scale, diameter * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        paint(painter, QRectF(0, 0, diameter, diameter), color);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

void ColorDot::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const qreal side = m_diameter;
    // Centres the dot when the widget is given more room than its diameter.
    paint(painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side), m_color);
}

void ColorDot::paint(QPainter &painter, const QRectF &circle, const QColor &color) {
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawEllipse(circle);
    // Stroked inside the edge: the dot stays exactly its diameter across.
    const qreal inset = ringWidth / 2;
    painter.setPen(QPen(ringColor(), ringWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(circle.adjusted(inset, inset, -inset, -inset));
}

} // namespace moorvane
