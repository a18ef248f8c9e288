#include "core/store/LibraryExport.h"

#include "core/json/LibraryCodec.h"
#include "core/store/AtomicFile.h"

namespace moorvane {

namespace {

StoreResult<> written(const QString &path, const QByteArray &contents) {
    QString error;
    if (!AtomicFile::write(path, contents, &error)) {
        return StoreResult<>::failure(QStringLiteral("Could not write %1: %2").arg(path, error));
    }
    return StoreResult<>::success();
}

} // namespace

StoreResult<> LibraryExport::writeLibrary(const DockLibrary &library, const QString &path) {
    return written(path, LibraryCodec::encode(library));
}

StoreResult<> LibraryExport::writeDock(const DockProfile &dock, const QString &path) {
    return written(path, LibraryCodec::encode(dock));
}

} // namespace moorvane
