/*
 * Draws a square add button as a faint primary-coloured rounded square with a plus in its centre,
 * and on a click pops up its menu, when one is set, just below it.
 */
#include "ui/strip/AddTileButton.h"

#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SymbolIcon.h"

#include <QMenu>
#include <QPainter>

namespace moorvane {

AddTileButton::AddTileButton(const QString &label, QWidget *parent)
    : PressableButton(parent) {
    setFixedSize(side, side);
    setFocusShape(MoorvaneFocusShape::rounded(cornerRadius));
    setToolTip(label);
    setAccessibleName(label);
    // With no menu the click does nothing here; whatever is connected to clicked does the adding.
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (m_menu) {
            // mapToGlobal of (0, height) puts the menu's top-left at the button's bottom-left
            // corner, so with the 52-point side it opens 52 points below the button's top.
            m_menu->popup(mapToGlobal(QPoint(0, height())));
        }
    });
}

void AddTileButton::setMenu(QMenu *menu) {
    m_menu = menu;
}

void AddTileButton::paintLabel(QPainter &painter, const QRectF &rect) {
    // The scheme is read on every paint, so a change of light or dark appearance shows at the next
    // repaint.
    const platform::ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    painter.setPen(Qt::NoPen);
    painter.setBrush(MoorvaneStyle::withOpacity(MoorvaneStyle::primary(scheme), fillOpacity));
    painter.drawPath(ShapePath::roundedRect(rect, cornerRadius));
    const qreal symbolSide = SymbolIcon::sideFor(symbolPoints);
    QRectF symbol(0, 0, symbolSide, symbolSide);
    // The symbol's square, sized for 16 points, is centred in the label rect whatever the rect's
    // size.
    symbol.moveCenter(rect.center());
    SymbolStyle style;
    style.color = ThemedColor::secondary();
    style.weight = QFont::DemiBold;
    SymbolIcon::paint(painter, symbol, Symbol::plus, style);
}

} // namespace moorvane
