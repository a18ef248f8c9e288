#pragma once

#include <QIconEngine>
#include <functional>

namespace moorvane {

// An icon drawn by code rather than read from a file: crisp at any size and any pixel
// density, and inked with the palette's text colour of the moment, so it follows the light
// or dark appearance.
class PaintedIconEngine final : public QIconEngine {
public:
    // Draws the symbol into a square of 100 by 100 units with the given ink.
    using Drawing = std::function<void(QPainter &painter, const QColor &ink)>;

    PaintedIconEngine(const QString &name, Drawing drawing);

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;
    QString iconName() override;

private:
    QString m_name;
    Drawing m_drawing;
};

} // namespace moorvane
