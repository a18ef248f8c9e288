/*
 * Draws one round window button and works out its look from three inputs: whether its window is
 * active, whether setShowsMark has turned its mark on, and whether it is held down. The free
 * functions map each Kind to its active fill, its mark colour, its symbol and its accessible name.
 * fillColor chooses between that fill and the grey of an inactive window, and paintEvent draws the
 * circle in that fill with the mark over it. The button's square is the circle plus clickMargin on
 * every side, with the circle centred in it, and any change of the style environment repaints it.
 */
#include "ui/style/WindowControlButton.h"

#include "ui/style/FocusRing.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SymbolIcon.h"

#include <QPainter>

namespace moorvane {

namespace {

using platform::ColorScheme;

// The fill of each Kind while the window is active or the marks are shown; fillColor darkens it
// while the button is held down.
QColor activeColor(WindowControlButton::Kind kind) {
    switch (kind) {
    case WindowControlButton::Kind::close:
        return QColor(0xFF, 0x5F, 0x57);
    case WindowControlButton::Kind::minimize:
        return QColor(0xFE, 0xBC, 0x2E);
    case WindowControlButton::Kind::zoom:
        return QColor(0x28, 0xC8, 0x40);
    }
    // Reached only for a value outside the three enumerators, which gets an invalid QColor.
    return {};
}

QColor markColor(WindowControlButton::Kind kind) {
    switch (kind) {
    case WindowControlButton::Kind::close:
        return QColor(0x4D, 0x00, 0x00);
    case WindowControlButton::Kind::minimize:
        return QColor(0x99, 0x57, 0x00);
    case WindowControlButton::Kind::zoom:
        return QColor(0x00, 0x65, 0x00);
    }
    return {};
}

Symbol markOf(WindowControlButton::Kind kind) {
    switch (kind) {
    case WindowControlButton::Kind::close:
        return Symbol::xmark;
    case WindowControlButton::Kind::minimize:
        return Symbol::minus;
    case WindowControlButton::Kind::zoom:
        return Symbol::plus;
    }
    // A value outside the three enumerators falls back to the close mark.
    return Symbol::xmark;
}

QString nameOf(WindowControlButton::Kind kind) {
    switch (kind) {
    case WindowControlButton::Kind::close:
        return QStringLiteral("Close");
    case WindowControlButton::Kind::minimize:
        return QStringLiteral("Minimize");
    case WindowControlButton::Kind::zoom:
        return QStringLiteral("Zoom");
    }
    return {};
}

} // namespace

WindowControlButton::WindowControlButton(Kind kind, QWidget *parent)
    : QAbstractButton(parent)
    , m_kind(kind)
    , m_focusRing(new FocusRing(this, MoorvaneFocusShape::circle(), FocusRing::Tint::accent)) {
    // Only Tab gives the button focus, so clicking it leaves keyboard focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleName(nameOf(kind));
    // Fixed at the hint, 12 + 2 × 4 = 20 points square, so a layout never stretches it and the
    // circle stays centred.
    setFixedSize(sizeHint());
    // A scheme change alters the inactive grey, so the button repaints; qOverload<> selects the
    // update slot that takes no arguments.
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            qOverload<>(&QWidget::update));
}

QSize WindowControlButton::sizeHint() const {
    const int side = diameter + 2 * clickMargin;
    return {side, side};
}

// In the 20-point square the 12-point circle spans 4 to 16 on each axis.
QRectF WindowControlButton::circle() const {
    QRectF circle(0, 0, diameter, diameter);
    circle.moveCenter(QRectF(rect()).center());
    return circle;
}

void WindowControlButton::setShowsMark(bool shows) {
    // Repaints only when the value actually changes.
    if (shows == m_showsMark) {
        return;
    }
    m_showsMark = shows;
    update();
}

QColor WindowControlButton::fillColor() const {
    // A window in the background shows its buttons without colour, unless they are in use.
    if (!isActiveWindow() && !m_showsMark) {
        return StyleEnvironment::instance().colorScheme() == ColorScheme::dark
                   ? QColor(0x50, 0x50, 0x53)
                   : QColor(0xD9, 0xD9, 0xD9);
    }
    const QColor color = activeColor(m_kind);
    // darker(120) divides the colour's brightness by 1.2 while the button is pressed.
    return isDown() ? color.darker(120) : color;
}

void WindowControlButton::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area = circle();
    const QColor fill = fillColor();
    // A half-point outline slightly darker than the fill; the ellipse is inset by a quarter point
    // so that the stroke stays inside the circle's square.
    painter.setPen(QPen(fill.darker(115), 0.5));
    painter.setBrush(fill);
    painter.drawEllipse(area.adjusted(0.25, 0.25, -0.25, -0.25));
    // The mark shows while the pointer is over the buttons, and on the one the keyboard is on.
    if (m_showsMark || hasFocus()) {
        QColor mark = markColor(m_kind);
        // The mark is drawn at 85% opacity over the fill.
        mark.setAlphaF(0.85f);
        SymbolStyle style;
        style.color = ThemedColor::fixed(mark);
        style.weight = QFont::Bold;
        // The symbol's box is the circle less 1.5 points on each side, which is 9 points for the
        // 12-point circle.
        SymbolIcon::paint(painter, area.adjusted(1.5, 1.5, -1.5, -1.5), markOf(m_kind), style);
    }
}

} // namespace moorvane
