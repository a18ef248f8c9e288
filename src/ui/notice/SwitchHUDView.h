#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

class QLabel;

namespace moorvane {

class ColorDot;

// What the switch notice shows: the dock's colour and name on a rounded card of the heads-up
// material. The screen reader meets one element, "Dock changed to" and the name.
class SwitchHUDView final : public QWidget {
    Q_OBJECT

public:
    explicit SwitchHUDView(QWidget *parent = nullptr);

    QString name() const { return m_name; }
    QColor color() const;
    void setDock(const QString &name, const QColor &color);

    // Wide enough for the whole name on one line, however long.
    QSize sizeHint() const override;

private:
    QString m_name;
    ColorDot *m_dot;
    QLabel *m_label;
};

} // namespace moorvane
