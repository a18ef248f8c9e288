#pragma once

#include <QString>

namespace moorvane {

// Finds the folder that holds the library and its backups under the user's data folder,
// carrying over the folder of the product's earlier name ("Wharfbook") on first start.
class SupportFolder {
public:
    static const QString folderName;       // "Moorvane"
    static const QString legacyFolderName; // "Wharfbook"
    static const QString libraryFileName;  // "library.json"
    static const QString backupsFolderName;

    // Returns base/Moorvane. When it holds no library but base/Wharfbook does, the earlier
    // folder is moved there whole, or, when the new folder already exists, its library (and
    // its backups, when the new folder has none) is copied. Copy and move errors are ignored:
    // the new folder is used either way, and the earlier one is only ever removed by the move.
    static QString resolve(const QString &baseFolder);
    // base/Moorvane as it is, carrying nothing over: for readers, which must not move
    // folders, and for naming the files in it.
    static QString pathIn(const QString &baseFolder);

    // Creates the folder (and what is missing above it) readable by its owner only, whatever
    // the umask; a folder already there is left as it is.
    static bool makePrivateFolder(const QString &path);
    // Deletes what a save cut short left in the folder: a regular file whose name begins with
    // AtomicFile::unfinishedPrefix, as a private write names its file before putting it in
    // place, and nothing else. Only for the holder of the library's lock, who alone saves
    // there.
    static void removeUnfinishedSaves(const QString &folder);
};

} // namespace moorvane
