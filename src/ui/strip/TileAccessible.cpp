/*
 * Presents each StripTileWidget to Qt accessibility as one button. A factory registered once
 * answers only for tile objects. The name comes from accessibleTitle, and the description prefers
 * the not-shown reason over the hint. A tile that reports itself hidden is invisible, unfocusable
 * and offers no actions. The actions call the tile's own remove and showContextMenu.
 */
#include "ui/strip/TileAccessible.h"

#include "ui/strip/StripTileWidget.h"

namespace moorvane {

namespace {

QAccessibleInterface *tileAccessible(const QString &className, QObject *object) {
    // Asked once per class of the object's ancestry, most derived first.
    if (!object || !object->isWidgetType() ||
        className != QLatin1String(object->metaObject()->className())) {
        return nullptr;
    }
    // Filters out every widget that is not a strip tile.
    auto *tile = qobject_cast<StripTileWidget *>(object);
    if (!tile) {
        return nullptr;
    }
    // Qt's accessibility cache owns the interfaces its factories make.
    return new TileAccessible(tile);
}

} // namespace

TileAccessible::TileAccessible(StripTileWidget *tile)
    : QAccessibleWidget(tile, QAccessible::Button) {}

void TileAccessible::install() {
    // A static local's initializer runs once, so repeated calls from each tile's constructor
    // register the factory only once.
    static const bool installed = [] {
        QAccessible::installFactory(tileAccessible);
        return true;
    }();
    Q_UNUSED(installed)
}

StripTileWidget *TileAccessible::tile() const {
    // The constructor only accepts a StripTileWidget, so the widget here is one.
    return static_cast<StripTileWidget *>(widget());
}

QString TileAccessible::text(QAccessible::Text kind) const {
    switch (kind) {
    case QAccessible::Name:
        return tile()->accessibleTitle();
    case QAccessible::Description:
        // A tile the dock does not show describes why, instead of its usual hint.
        return tile()->isNotShown() ? tile()->notShownReason() : tile()->accessibleHint();
    default:
        return QAccessibleWidget::text(kind);
    }
}

QAccessible::State TileAccessible::state() const {
    QAccessible::State state = QAccessibleWidget::state();
    if (tile()->isAccessibleHidden()) {
        state.invisible = true;
        state.focusable = false;
    }
    return state;
}

QStringList TileAccessible::actionNames() const {
    if (tile()->isAccessibleHidden()) {
        return {};
    }
    return {removeAction, showMenuAction()};
}

void TileAccessible::doAction(const QString &actionName) {
    if (tile()->isAccessibleHidden()) {
        return;
    }
    if (actionName == removeAction) {
        tile()->remove();
    } else if (actionName == showMenuAction()) {
        const QRectF face = tile()->faceRect();
        // Opens at the face's bottom-left, the same spot as Shift+F10.
        tile()->showContextMenu(tile()->mapToGlobal(face.bottomLeft().toPoint()));
    }
}

QStringList TileAccessible::keyBindingsForAction(const QString &actionName) const {
    if (actionName == showMenuAction()) {
        // Only the menu action has a key; Remove has none.
        return {QStringLiteral("Shift+F10")};
    }
    return {};
}

} // namespace moorvane
