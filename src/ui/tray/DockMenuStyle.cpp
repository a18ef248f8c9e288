/*
 * A proxy style that changes how menu items are drawn and measured, and passes every other element
 * to the base style. Both drawing and measuring shorten an item's name to longestName before the
 * base style sees it. sizeFromContents takes the saved width off, so the menu is not widened for a
 * name it never draws in full. A checked, checkable item is drawn by the base style as unchecked,
 * then the checkmark symbol is painted checkGap after the name, and the measured width grows by
 * checkGap plus checkSide to make room for it.
 */
#include "ui/tray/DockMenuStyle.h"

#include "ui/style/SymbolIcon.h"

#include <QPainter>
#include <QStyleOptionMenuItem>

namespace moorvane {

namespace {

// The entry's name up to a tab, shortened to the longest a name may be drawn; what follows the
// tab (the shortcut) stays whole. The text is a menu text: "&&" is an "&".
QString shortenedText(const QStyleOptionMenuItem &item) {
    // Without a tab, indexOf gives −1 and left(−1) returns the whole text, so the name is
    // everything and the tail is empty.
    const qsizetype tab = item.text.indexOf(QLatin1Char('\t'));
    QString name = item.text.left(tab);
    const QString tail = tab < 0 ? QString() : item.text.mid(tab);
    // Unescaped before measuring, so "&&" is measured as the single character the menu shows.
    name.replace(QLatin1String("&&"), QLatin1String("&"));
    if (item.fontMetrics.horizontalAdvance(name) <= DockMenuStyle::longestName) {
        // Short enough: the original text comes back unchanged, escapes included.
        return item.text;
    }
    QString shortened =
        item.fontMetrics.elidedText(name, Qt::ElideRight, DockMenuStyle::longestName);
    // Ampersands are doubled again so the menu shows them as written, and the tail is appended
    // untouched.
    return shortened.replace(QLatin1Char('&'), QLatin1String("&&")) + tail;
}

int nameWidth(const QFontMetrics &metrics, const QString &text) {
    // Measured with mnemonics interpreted, as the menu draws them: "&&" counts as one "&" and a
    // lone "&" takes no width.
    return metrics
        .boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic,
                      text.section(QLatin1Char('\t'), 0, 0))
        .width();
}

bool isCheckedEntry(const QStyleOption *option) {
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    // Only normal entries that are checkable and checked qualify; separators and submenu entries
    // never do.
    return item && item->menuItemType == QStyleOptionMenuItem::Normal && item->checked &&
           item->checkType != QStyleOptionMenuItem::NotCheckable;
}

} // namespace

DockMenuStyle::DockMenuStyle()
    : QProxyStyle() {}

void DockMenuStyle::drawControl(ControlElement element, const QStyleOption *option,
                                QPainter *painter, const QWidget *widget) const {
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (element != CE_MenuItem || !item) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem plain = *item;
    plain.text = shortenedText(*item);
    if (!isCheckedEntry(option)) {
        QProxyStyle::drawControl(element, &plain, painter, widget);
        return;
    }
    // Cleared only in the copy, so the base style draws no check or sunken icon while the action
    // itself stays checked.
    plain.checked = false;
    QProxyStyle::drawControl(element, &plain, painter, widget);

    // After the name: its text up to a tab is the name, what follows is the shortcut.
    const int textLeft = plain.rect.left() + plain.maxIconWidth + 8;
    const QRectF check(textLeft + nameWidth(plain.fontMetrics, plain.text) + checkGap,
                       plain.rect.center().y() - checkSide / 2.0 + 0.5, checkSide, checkSide);
    SymbolStyle style;
    // On a highlighted entry the check takes the highlighted-text colour; otherwise the symbol's
    // default colour is used.
    if (plain.state.testFlag(State_Selected)) {
        style.color = ThemedColor::fixed(plain.palette.color(QPalette::HighlightedText));
    }
    SymbolIcon::paint(*painter, check, Symbol::checkmark, style);
}

QSize DockMenuStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                      const QSize &size, const QWidget *widget) const {
    QSize asked = size;
    if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        type == CT_MenuItem && item) {
        // The menu measured the whole name.
        asked.rwidth() -= nameWidth(item->fontMetrics, item->text) -
                          nameWidth(item->fontMetrics, shortenedText(*item));
    }
    QSize contents = QProxyStyle::sizeFromContents(type, option, asked, widget);
    if (type == CT_MenuItem && isCheckedEntry(option)) {
        contents.rwidth() += checkGap + checkSide;
    }
    return contents;
}

} // namespace moorvane
