/*
 * Builds a tile's context menu from whichever callbacks are set, in a fixed order. The order is:
 * the move entries, a separator, the open-when-used toggle, the choose-target entry, a separator,
 * then Remove. Every connection uses the menu as its context, so the callbacks are disconnected
 * once the menu is deleted.
 */
#include "ui/strip/TileEditGestures.h"

#include <QMenu>

namespace moorvane {

QMenu *TileEditGestures::makeMenu(QWidget *parent) const {
    auto *menu = new QMenu(parent);
    if (onMoveLeft) {
        QObject::connect(menu->addAction(moveLeftText), &QAction::triggered, menu, onMoveLeft);
    }
    if (onMoveRight) {
        QObject::connect(menu->addAction(moveRightText), &QAction::triggered, menu, onMoveRight);
    }
    // The first separator appears only when at least one move entry exists.
    if (onMoveLeft || onMoveRight) {
        menu->addSeparator();
    }
    if (onToggleOpen) {
        QAction *open = menu->addAction(openWhenUsedText);
        open->setCheckable(true);
        open->setChecked(opensWhenUsed);
        QObject::connect(open, &QAction::triggered, menu, onToggleOpen);
    }
    // Choosing a target is offered only while the tile opens when used. The wording depends on
    // whether a target is already set.
    if (onChooseOpenTarget && opensWhenUsed) {
        QAction *choose = menu->addAction(hasOpenTarget ? changeOpenText : alsoOpenText);
        QObject::connect(choose, &QAction::triggered, menu, onChooseOpenTarget);
    }
    menu->addSeparator();
    // Remove is always added, last.
    QObject::connect(menu->addAction(removeText), &QAction::triggered, menu, onRemove);
    return menu;
}

} // namespace moorvane
