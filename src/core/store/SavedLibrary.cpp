#include "core/store/SavedLibrary.h"

#include "core/store/LibraryFile.h"
#include "core/store/SupportFolder.h"

namespace moorvane {

std::optional<DockLibrary> SavedLibrary::read(const QString &baseFolder,
                                              const DockLibrary::OthersSupplier &liveOthers) {
    const LibraryFile file(baseFolder + QLatin1Char('/') + SupportFolder::folderName +
                           QLatin1Char('/') + SupportFolder::libraryFileName);
    std::optional<DockLibrary> library = file.load().library;
    if (library) {
        library->migrate(liveOthers);
    }
    return library;
}

} // namespace moorvane
