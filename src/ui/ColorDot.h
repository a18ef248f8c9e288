#pragma once

#include <QColor>
#include <QWidget>

namespace moorvane {

// A filled circle of a dock's colour. It is decoration: whatever holds it names the dock for
// the screen reader.
class ColorDot final : public QWidget {
    Q_OBJECT

public:
    explicit ColorDot(const QColor &color, int diameter, QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    int diameter() const { return m_diameter; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color;
    int m_diameter;
};

} // namespace moorvane
