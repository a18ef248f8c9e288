#pragma once

#include "ui/style/MoorvaneFocusShape.h"

#include <QColor>
#include <QFocusFrame>
#include <QPointer>

namespace moorvane {

// The kit's focus ring: the control's focus shape stroked 2 points wide, reaching 3 points
// beyond the control on every side, above everything around it and taking no clicks. It shows
// only while the control has the keyboard focus because the keyboard brought it there (Tab,
// a shortcut, or the program): a click that focuses a control draws no ring.
//
// It is a QFocusFrame, so Qt keeps it on the control as the control moves, resizes, hides or
// changes parents, above the control's siblings and out of the accessibility tree. A control
// without a parent yet gets its ring when it is given one. The ring lives as long as its
// control.
class FocusRing final : public QFocusFrame {
    Q_OBJECT

public:
    // The ring's colour, taken from the current appearance when it draws.
    enum class Tint { accent, primary };

    FocusRing(QWidget *control, const MoorvaneFocusShape &shape, Tint tint);

    MoorvaneFocusShape shape() const { return m_shape; }
    void setShape(const MoorvaneFocusShape &shape);
    Tint tint() const { return m_tint; }
    QColor color() const;

    // The ring's opacity: 1 while it shows, 0 otherwise.
    bool isShowing() const;

    // How far the ring reaches beyond its control, and how wide its line is.
    static constexpr int outset = 3;
    static constexpr qreal lineWidth = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void attach();

    QPointer<QWidget> m_control;
    MoorvaneFocusShape m_shape;
    Tint m_tint;
    // The last focus the control gained came from the keyboard.
    bool m_byKeyboard = false;
};

} // namespace moorvane
