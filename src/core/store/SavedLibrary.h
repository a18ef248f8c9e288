#pragma once

#include "core/model/DockLibrary.h"

#include <QString>
#include <optional>

namespace moorvane {

// The library as last saved, read without the lock: the store saves it atomically after every
// change, so a reader always finds a whole document. For commands that only read, beside a
// running application or another command. Nothing is written, not even a migration.
class SavedLibrary {
public:
    // The library under baseFolder's Moorvane folder, migrated in memory. None when there is
    // no usable library there (no file yet, no docks, a file that cannot be read, or docks
    // that share an id): then only the store may decide what to do, which writes.
    static std::optional<DockLibrary> read(const QString &baseFolder,
                                           const DockLibrary::OthersSupplier &liveOthers);
};

} // namespace moorvane
