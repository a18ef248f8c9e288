/*
 * Maps the folder-option enums to display titles and to the integers stored on disk, and back.
 * Each FromRaw function range-checks against the enum's first and last enumerators. That check is
 * correct only while each enum's values stay contiguous.
 */
#include "core/model/FolderOptions.h"

namespace moorvane {

QString title(FolderDisplay display) {
    switch (display) {
    case FolderDisplay::stack:
        return QStringLiteral("Stack");
    case FolderDisplay::folder:
        return QStringLiteral("Folder");
    }
    // A value outside the enum gets an empty title, as with the other two title functions.
    return {};
}

QString title(FolderSort sort) {
    switch (sort) {
    case FolderSort::name:
        return QStringLiteral("Name");
    case FolderSort::dateAdded:
        return QStringLiteral("Date Added");
    case FolderSort::dateModified:
        return QStringLiteral("Date Modified");
    case FolderSort::dateCreated:
        return QStringLiteral("Date Created");
    case FolderSort::kind:
        return QStringLiteral("Kind");
    }
    return {};
}

QString title(FolderView view) {
    switch (view) {
    case FolderView::automatic:
        return QStringLiteral("Automatic");
    case FolderView::fan:
        return QStringLiteral("Fan");
    case FolderView::grid:
        return QStringLiteral("Grid");
    case FolderView::list:
        return QStringLiteral("List");
    }
    return {};
}

// The declared enumerator number is returned, so FolderSort starts at 1: dateModified gives 3.
int rawValue(FolderDisplay display) {
    return static_cast<int>(display);
}

int rawValue(FolderSort sort) {
    return static_cast<int>(sort);
}

int rawValue(FolderView view) {
    return static_cast<int>(view);
}

// raw is 64-bit, so a number read from a file beyond int range is rejected before the cast. A
// display of 2 gives none.
std::optional<FolderDisplay> folderDisplayFromRaw(qint64 raw) {
    if (raw < rawValue(FolderDisplay::stack) || raw > rawValue(FolderDisplay::folder))
        return std::nullopt;
    return static_cast<FolderDisplay>(raw);
}

std::optional<FolderSort> folderSortFromRaw(qint64 raw) {
    if (raw < rawValue(FolderSort::name) || raw > rawValue(FolderSort::kind))
        return std::nullopt;
    return static_cast<FolderSort>(raw);
}

// A view of 3 gives list; 4 gives none.
std::optional<FolderView> folderViewFromRaw(qint64 raw) {
    if (raw < rawValue(FolderView::automatic) || raw > rawValue(FolderView::list))
        return std::nullopt;
    return static_cast<FolderView>(raw);
}

} // namespace moorvane
