#include "core/store/LibraryExport.h"

#include "core/json/LibraryCodec.h"
#include "core/store/AtomicFile.h"

#include <QDir>
#include <QFileInfo>

namespace moorvane {

namespace {

// The path as the file system resolves it, links followed; for a name that does not exist
// yet, its folder's resolved path and the name.
QString resolved(const QString &path) {
    const QFileInfo entry(path);
    if (entry.exists()) {
        return entry.canonicalFilePath();
    }
    const QString folder = entry.absoluteDir().canonicalPath();
    return folder.isEmpty() ? entry.absoluteFilePath()
                            : folder + QLatin1Char('/') + entry.fileName();
}

StoreResult<> checkTarget(const QString &path, const QStringList &ownFiles) {
    const QFileInfo entry(path);
    if (entry.exists() && !entry.isFile()) {
        return StoreResult<>::failure(
            QStringLiteral("Could not write %1: it is not a regular file.").arg(path));
    }
    const QString target = resolved(path);
    for (const QString &own : ownFiles) {
        const QString protectedPath = resolved(own);
        if (target == protectedPath || target.startsWith(protectedPath + QLatin1Char('/'))) {
            return StoreResult<>::failure(
                QStringLiteral("Could not write %1: Moorvane keeps its own data there.").arg(path));
        }
    }
    return StoreResult<>::success();
}

StoreResult<> written(const QString &path, const QByteArray &contents,
                      const QStringList &ownFiles) {
    if (const StoreResult<> allowed = checkTarget(path, ownFiles); !allowed.ok()) {
        return allowed;
    }
    QString error;
    if (!AtomicFile::write(path, contents, &error)) {
        return StoreResult<>::failure(QStringLiteral("Could not write %1: %2").arg(path, error));
    }
    return StoreResult<>::success();
}

} // namespace

StoreResult<> LibraryExport::writeLibrary(const DockLibrary &library, const QString &path,
                                          const QStringList &ownFiles) {
    return written(path, LibraryCodec::encode(library), ownFiles);
}

StoreResult<> LibraryExport::writeDock(const DockProfile &dock, const QString &path,
                                       const QStringList &ownFiles) {
    return written(path, LibraryCodec::encode(dock), ownFiles);
}

} // namespace moorvane
