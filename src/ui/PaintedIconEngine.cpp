/*
 * Draws an icon from a drawing function instead of an image. The function gets a painter whose
 * coordinates run 0 to 100 across a centred square, and an ink colour that depends on the icon
 * mode. The pixmap method paints into a transparent image of the requested size and reuses paint
 * for the drawing, so both paths draw alike.
 */
#include "ui/PaintedIconEngine.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <algorithm>

namespace moorvane {

namespace {

constexpr qreal drawingUnits = 100;

QColor inkFor(QIcon::Mode mode) {
    // Only the Disabled mode picks the disabled text colour; Normal, Active and Selected all get
    // the active one.
    const QPalette palette = QGuiApplication::palette();
    return palette.color(mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active,
                         QPalette::WindowText);
}

} // namespace

PaintedIconEngine::PaintedIconEngine(const QString &name, Drawing drawing)
    : m_name(name)
    , m_drawing(std::move(drawing)) {}

void PaintedIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode mode,
                              QIcon::State) {
    // The symbol keeps its proportions: a square as large as the rectangle allows, centred.
    const qreal side = std::min(rect.width(), rect.height());
    // A zero or negative side draws nothing, so an empty size gives a fully transparent pixmap.
    if (side <= 0) {
        return;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // For a 40 by 24 rect at the origin, the side is 24 and the square starts at (8, 0).
    painter->translate(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2);
    // With that side of 24 the scale is 0.24, so the drawing's 100 units cover 24 pixels.
    painter->scale(side / drawingUnits, side / drawingUnits);
    m_drawing(*painter, inkFor(mode));
    painter->restore();
}

QPixmap PaintedIconEngine::pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) {
    QPixmap pixmap(size);
    // Without the fill, pixels the drawing leaves untouched would be undefined.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
}

QIconEngine *PaintedIconEngine::clone() const {
    return new PaintedIconEngine(m_name, m_drawing);
}

QString PaintedIconEngine::key() const {
    // Every painted engine reports the same key, whatever its name or drawing.
    return QStringLiteral("moorvane.painted");
}

QString PaintedIconEngine::iconName() {
    return m_name;
}

} // namespace moorvane
