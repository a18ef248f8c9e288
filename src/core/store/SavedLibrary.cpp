#include "core/store/SavedLibrary.h"

#include "core/store/LibraryFile.h"
#include "core/store/SupportFolder.h"

namespace moorvane {

std::optional<DockLibrary> SavedLibrary::read(const QString &baseFolder,
                                              const DockLibrary::OthersSupplier &liveOthers) {
    const LibraryFile file(SupportFolder::pathIn(baseFolder) + QLatin1Char('/') +
                           SupportFolder::libraryFileName);
    std::optional<DockLibrary> library = file.load(LibraryFile::Reading::toShow).library;
    if (!library) {
        return std::nullopt;
    }
    library->migrate(liveOthers);
    // Docks sharing an id get fresh ones, which must be saved before anyone is shown them:
    // that is the store's to do.
    DockLibrary repaired = *library;
    if (!repaired.giveDuplicatesFreshIds().isEmpty()) {
        return std::nullopt;
    }
    return library;
}

} // namespace moorvane
