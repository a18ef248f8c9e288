#pragma once

#include "core/model/DockOtherItem.h"

#include <QString>
#include <functional>

class QMenu;
class QWidget;

namespace moorvane {

// The context menu of a documents-side tile: for a folder, how the Dock shows it (each choice
// checked as stored, or as the Dock's default when nothing is stored); for a folder or file,
// showing it in the file manager; moving it; removing it.
struct OtherTileMenu {
    DockOtherItem item{};
    std::function<void()> onRemove{};
    std::function<void()> onMoveLeft{};
    std::function<void()> onMoveRight{};
    // Applies a change to the stored item.
    std::function<void(const std::function<void(DockOtherItem &)> &)> onChange{};
    std::function<void(const QString &path)> onShowInFinder{};

    static inline const QString displayTitle = QStringLiteral("Display as");
    static inline const QString sortTitle = QStringLiteral("Sort by");
    static inline const QString viewTitle = QStringLiteral("View content as");
    static inline const QString showInFinderText = QStringLiteral("Show in Finder");

    // What an unset choice shows as.
    static constexpr FolderDisplay defaultDisplay = FolderDisplay::folder;
    static constexpr FolderSort defaultSort = FolderSort::dateModified;
    static constexpr FolderView defaultView = FolderView::automatic;

    // A new menu of the entries, for the caller to own.
    QMenu *makeMenu(QWidget *parent) const;
};

} // namespace moorvane
