#include "core/store/LibraryExport.h"

#include "core/json/LibraryCodec.h"
#include "core/store/AtomicFile.h"
#include "core/store/FileIdentity.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace moorvane {

namespace {

// The identities of the files and folders under each of Moorvane's own paths, links not
// followed inside them: the library, its lock, kept-aside and before-copies, backups, whatever
// their names.
struct OwnIdentities {
    QList<FileIdentity> files;
    QList<FileIdentity> folders;
};

OwnIdentities ownIdentities(const QStringList &ownFiles) {
    OwnIdentities own;
    for (const QString &path : ownFiles) {
        const QFileInfo entry(path);
        const std::optional<FileIdentity> identity = FileIdentity::of(path);
        if (!identity) {
            continue;
        }
        if (!entry.isDir()) {
            own.files.append(*identity);
            continue;
        }
        own.folders.append(*identity);
        QDirIterator inside(path,
                            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                            QDirIterator::Subdirectories);
        while (inside.hasNext()) {
            const QFileInfo found(inside.next());
            if (found.isSymLink()) {
                continue; // what a link points at is not Moorvane's for being linked to
            }
            if (const std::optional<FileIdentity> id = FileIdentity::of(found.filePath())) {
                (found.isDir() ? own.folders : own.files).append(*id);
            }
        }
    }
    return own;
}

StoreResult<> checkTarget(const QString &path, const QStringList &ownFiles) {
    const QFileInfo entry(path);
    if (entry.exists() && !entry.isFile()) {
        return StoreResult<>::failure(
            QStringLiteral("Could not write %1: it is not a regular file.").arg(path));
    }
    // By identity, not by name: another spelling of a path, a link or a hard link to one of
    // Moorvane's files is that file.
    const OwnIdentities own = ownIdentities(ownFiles);
    const std::optional<FileIdentity> target = FileIdentity::of(path);
    // A new name is written in its folder; through a dangling link, in the link's.
    const auto inOwnFolder = [&own](const QString &name) {
        const std::optional<FileIdentity> folder = FileIdentity::of(QFileInfo(name).absolutePath());
        return folder && own.folders.contains(*folder);
    };
    if ((target && own.files.contains(*target)) || inOwnFolder(path) ||
        (entry.isSymLink() && inOwnFolder(entry.symLinkTarget()))) {
        return StoreResult<>::failure(
            QStringLiteral("Could not write %1: Moorvane keeps its own data there.").arg(path));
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
