/*
 * Builds the context menu of a documents-side tile from the struct's fields: for a folder, three
 * submenus of exclusive choices (display, sort, view); then a file-manager entry when there is a
 * path; then the move entries; then Remove. A choice never edits the item itself: it wraps its
 * value in an edit of a DockOtherItem and hands that to onChange. Everything it creates is
 * parented to the returned menu, so deleting the menu frees the submenus, groups and connections.
 */
#include "ui/strip/OtherTileMenu.h"

#include <QActionGroup>
#include <QMenu>

namespace moorvane {

namespace {

// A submenu of choices, the current one checked; picking one hands it to `choose`.
template <typename Choice>
void addChoices(QMenu &menu, const QString &title, const QList<Choice> &choices, Choice current,
                const std::function<void(Choice)> &choose) {
    QMenu *submenu = menu.addMenu(title);
    // The group makes the checks exclusive, and being parented to the submenu it goes when the
    // submenu goes.
    auto *group = new QActionGroup(submenu);
    group->setExclusive(true);
    for (const Choice choice : choices) {
        QAction *action = submenu->addAction(moorvane::title(choice));
        action->setCheckable(true);
        // The current value comes from the stored one or the default, so a folder with no stored
        // sort shows dateModified checked.
        action->setChecked(choice == current);
        group->addAction(action);
        // The lambda holds copies of `choose` and the choice; using the submenu as context ends
        // the connection when the submenu is deleted.
        QObject::connect(action, &QAction::triggered, submenu,
                         [choose, choice] { choose(choice); });
    }
}

} // namespace

QMenu *OtherTileMenu::makeMenu(QWidget *parent) const {
    auto *menu = new QMenu(parent);
    // A choice without anywhere to go changes nothing.
    const auto change = [onChange = onChange](const std::function<void(DockOtherItem &)> &edit) {
        if (onChange) {
            onChange(edit);
        }
    };
    if (item.kind == DockOtherItem::Kind::folder) {
        addChoices<FolderDisplay>(
            *menu, displayTitle, {FolderDisplay::stack, FolderDisplay::folder},
            item.display.value_or(defaultDisplay), [change](FolderDisplay value) {
                change([value](DockOtherItem &changed) { changed.display = value; });
            });
        addChoices<FolderSort>(*menu, sortTitle,
                               {FolderSort::name, FolderSort::dateAdded, FolderSort::dateModified,
                                FolderSort::dateCreated, FolderSort::kind},
                               item.sort.value_or(defaultSort), [change](FolderSort value) {
                                   change(
                                       [value](DockOtherItem &changed) { changed.sort = value; });
                               });
        addChoices<FolderView>(
            *menu, viewTitle,
            {FolderView::automatic, FolderView::fan, FolderView::grid, FolderView::list},
            item.view.value_or(defaultView), [change](FolderView value) {
                change([value](DockOtherItem &changed) { changed.view = value; });
            });
        menu->addSeparator();
    }
    // A link has a url, not a path, and an empty path gives the file manager nothing to show.
    if (item.kind != DockOtherItem::Kind::link && item.path && !item.path->isEmpty()) {
        // The path and the callback are copied for the same reason as onChange: the connection
        // outlives this struct.
        const QString path = *item.path;
        const auto show = onShowInFinder;
        QObject::connect(menu->addAction(showInFinderText), &QAction::triggered, menu,
                         [show, path] {
                             if (show) {
                                 show(path);
                             }
                         });
        menu->addSeparator();
    }
    if (onMoveLeft) {
        QObject::connect(menu->addAction(QStringLiteral("Move Left")), &QAction::triggered, menu,
                         onMoveLeft);
    }
    if (onMoveRight) {
        QObject::connect(menu->addAction(QStringLiteral("Move Right")), &QAction::triggered, menu,
                         onMoveRight);
    }
    // A separator follows the move entries only when at least one of them was added.
    if (onMoveLeft || onMoveRight) {
        menu->addSeparator();
    }
    QObject::connect(menu->addAction(QStringLiteral("Remove")), &QAction::triggered, menu,
                     onRemove);
    return menu;
}

} // namespace moorvane
