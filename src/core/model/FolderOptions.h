#pragma once

#include <QString>
#include <optional>

namespace moorvane {

// How a folder tile on the documents side shows its contents. The raw values are the numbers
// the Dock's own preference tiles use, and the numbers written to the library file.

enum class FolderDisplay { stack = 0, folder = 1 };
enum class FolderSort { name = 1, dateAdded = 2, dateModified = 3, dateCreated = 4, kind = 5 };
enum class FolderView { automatic = 0, fan = 1, grid = 2, list = 3 };

// What the Dock assumes for a folder tile that stores no option of its own.
inline constexpr FolderDisplay dockDefaultFolderDisplay = FolderDisplay::folder;
inline constexpr FolderSort dockDefaultFolderSort = FolderSort::dateModified;
inline constexpr FolderView dockDefaultFolderView = FolderView::automatic;

QString title(FolderDisplay display);
QString title(FolderSort sort);
QString title(FolderView view);

int rawValue(FolderDisplay display);
int rawValue(FolderSort sort);
int rawValue(FolderView view);

// Absent for numbers that name no case (a stored sort of 0 or 6, say).
std::optional<FolderDisplay> folderDisplayFromRaw(qint64 raw);
std::optional<FolderSort> folderSortFromRaw(qint64 raw);
std::optional<FolderView> folderViewFromRaw(qint64 raw);

} // namespace moorvane
