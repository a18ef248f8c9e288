/*
 * Replaces the usual check indicator of checked menu items with a checkmark symbol drawn after the
 * item's name. drawControl paints such an item as unchecked, then adds the symbol.
 * sizeFromContents widens the same items by checkGap plus checkSide so the symbol fits. Both use
 * the same test, so widening and drawing stay in step.
 */
#include "ui/DockMenuStyle.h"

#include "ui/style/SymbolIcon.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace moorvane {

namespace {

// Only normal, checkable, checked entries qualify; separators and submenus keep the base style.
bool isCheckedEntry(const QStyleOption *option) {
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    return item && item->menuItemType == QStyleOptionMenuItem::Normal && item->checked &&
           item->checkType != QStyleOptionMenuItem::NotCheckable;
}

} // namespace

DockMenuStyle::DockMenuStyle()
    : QProxyStyle() {}

void DockMenuStyle::drawControl(ControlElement element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const {
    if (element != CE_MenuItem || !isCheckedEntry(option)) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // A copy with the check cleared, so the base style draws no indicator of its own.
    QStyleOptionMenuItem plain = *qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    plain.checked = false;
    QProxyStyle::drawControl(element, &plain, painter, widget);

    // After the name: its text up to a tab is the name, what follows is the shortcut.
    const QString name = plain.text.section(QLatin1Char('\t'), 0, 0);
    const int nameWidth = plain.fontMetrics.horizontalAdvance(name);
    // The text is taken to start 8 pixels past the icon column.
    const int textLeft = plain.rect.left() + plain.maxIconWidth + 8;
    // Vertically centred on the row: a row centred at y 20 with a checkSide of 12 puts the check's
    // top at 20 - 6 + 0.5 = 14.5.
    const QRectF check(textLeft + nameWidth + checkGap,
                       plain.rect.center().y() - checkSide / 2.0 + 0.5, checkSide, checkSide);
    SymbolStyle style;
    // On a highlighted row the check takes the highlighted-text colour so it stays readable.
    if (plain.state.testFlag(State_Selected)) {
        style.color = ThemedColor::fixed(plain.palette.color(QPalette::HighlightedText));
    }
    SymbolIcon::paint(*painter, check, Symbol::checkmark, style);
}

QSize DockMenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                      const QSize &size, const QWidget *widget) const {
    QSize contents = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem && isCheckedEntry(option)) {
        contents.rwidth() += checkGap + checkSide;
    }
    return contents;
}

} // namespace moorvane
