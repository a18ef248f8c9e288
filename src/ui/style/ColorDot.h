#pragma once

#include "core/model/ProfileColor.h"

#include <QColor>
#include <QIcon>
#include <QWidget>

class QPainter;
class QRectF;

namespace moorvane {

// A filled circle of a dock's colour, with a faint ring just inside its edge (the primary
// colour at 18%) that keeps a light colour apart from a light background. It is decoration:
// hidden from screen readers, since whatever holds it names the dock.
class ColorDot final : public QWidget {
    Q_OBJECT

public:
    explicit ColorDot(const QColor &color, int diameter, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int diameter() const { return m_diameter; }

    // The ring's colour in the current appearance.
    static QColor ringColor();
    // A dock's colour as the screen shows it.
    static QColor colorOf(const ProfileColor &color);
    // The same dot for places that take an icon, such as a menu entry.
    static QIcon icon(const QColor &color, int diameter);

    QSize sizeHint() const override;

    // The dot with its ring, for a widget that draws a dot of its own.
    static void paint(QPainter &painter, const QRectF &circle, const QColor &color);

    static constexpr qreal ringWidth = 1;
    static constexpr qreal ringOpacity = 0.18;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_diameter;
};

} // namespace moorvane
