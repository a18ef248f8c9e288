#pragma once

#include "core/model/DockLibrary.h"
#include "core/store/StoreResult.h"

#include <QString>

namespace moorvane {

// Writes docks out as files another Moorvane can import, with the library file's encoding.
class LibraryExport {
public:
    // The whole library, as "library.json" holds it.
    static StoreResult<> writeLibrary(const DockLibrary &library, const QString &path);
    // One dock as a dock file.
    static StoreResult<> writeDock(const DockProfile &dock, const QString &path);
};

} // namespace moorvane
