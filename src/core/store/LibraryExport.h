#pragma once

#include "core/model/DockLibrary.h"
#include "core/store/StoreResult.h"

#include <QString>
#include <QStringList>

namespace moorvane {

// Writes docks out as files another Moorvane can import, with the library file's encoding.
// A target is a regular file or a new name in an existing folder, and never one of
// Moorvane's own files: an export must not replace the library it was made from, a backup,
// the Dock's preferences, or a device or pipe with a file.
class LibraryExport {
public:
    // ownFiles: files and folders no export may write over or into, nor over anything inside
    // them; compared by identity (device and inode), so that no other name reaches them.
    static StoreResult<> writeLibrary(const DockLibrary &library, const QString &path,
                                      const QStringList &ownFiles);
    // One dock as a dock file.
    static StoreResult<> writeDock(const DockProfile &dock, const QString &path,
                                   const QStringList &ownFiles);
};

} // namespace moorvane
