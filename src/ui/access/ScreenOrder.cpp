#include "ui/access/ScreenOrder.h"

#include <QWidget>

namespace moorvane {

namespace {

bool takesFocus(const QWidget &widget) {
    // Every widget that Qt keeps in the chain with a policy of its own, hidden and click-only
    // ones too: Qt moves a compound control with its inner parts, and a part left behind
    // would stay where it was.
    return widget.focusPolicy() != Qt::NoFocus && !widget.isWindow();
}

} // namespace

void ScreenOrder::setTabOrder(const QList<QWidget *> &inScreenOrder) {
    QList<QWidget *> stops;
    for (QWidget *widget : inScreenOrder) {
        if (!widget) {
            continue;
        }
        if (takesFocus(*widget)) {
            stops.append(widget);
        }
        // Qt lists the children depth first in their own order, as they read in a row.
        const QList<QWidget *> parts = widget->findChildren<QWidget *>();
        for (QWidget *part : parts) {
            if (takesFocus(*part)) {
                stops.append(part);
            }
        }
    }
    for (qsizetype i = 1; i < stops.size(); ++i) {
        QWidget::setTabOrder(stops.at(i - 1), stops.at(i));
    }
}

void ScreenOrder::setReadingOrder(const QList<QWidget *> &siblingsInScreenOrder) {
    // Qt reads a widget's children in the order of its child list, and raising a child moves
    // it to the end of that list.
    for (QWidget *widget : siblingsInScreenOrder) {
        if (widget) {
            widget->raise();
        }
    }
}

} // namespace moorvane
