#include "core/store/SupportFolder.h"

#include "core/store/AtomicFile.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace moorvane {

const QString SupportFolder::folderName = QStringLiteral("Moorvane");
const QString SupportFolder::legacyFolderName = QStringLiteral("Wharfbook");
const QString SupportFolder::libraryFileName = QStringLiteral("library.json");
const QString SupportFolder::backupsFolderName = QStringLiteral("backups");

namespace {

// Copies a folder tree; a file that cannot be copied is skipped, as a partial copy of the
// backups is still better than none. Only regular files are copied: a pipe would wait for a
// writer, and a device might never end.
void copyFolder(const QString &from, const QString &to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QFileInfo entry(it.next());
        const QString target = to + QLatin1Char('/') + source.relativeFilePath(entry.filePath());
        if (entry.isDir() && !entry.isSymLink()) {
            QDir().mkpath(target);
        } else if (entry.isFile()) {
            QFile::copy(entry.filePath(), target);
        }
    }
}

} // namespace

QString SupportFolder::pathIn(const QString &baseFolder) {
    return QDir(baseFolder).filePath(folderName);
}

bool SupportFolder::makePrivateFolder(const QString &path) {
    const QFileInfo folder(path);
    if (folder.isDir()) {
        return true;
    }
    return QDir().mkpath(folder.absolutePath()) &&
           QDir().mkdir(path,
                        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void SupportFolder::removeUnfinishedSaves(const QString &folder) {
    // Only names of Moorvane's own making: a file that merely looks like a save of another
    // program, or like one of Moorvane's files with a suffix, may be one a person keeps.
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        if (!entry.isSymLink() && entry.isFile() &&
            entry.fileName().startsWith(AtomicFile::unfinishedPrefix)) {
            QFile::remove(entry.filePath());
        }
    }
}

QString SupportFolder::resolve(const QString &baseFolder) {
    const QDir base(baseFolder);
    const QString current = pathIn(baseFolder);
    const QString currentLibrary = current + QLatin1Char('/') + libraryFileName;
    const QString legacy = base.filePath(legacyFolderName);
    const QString legacyLibrary = legacy + QLatin1Char('/') + libraryFileName;

    if (QFileInfo(currentLibrary).isFile() || !QFileInfo(legacyLibrary).isFile()) {
        return current;
    }
    if (QFileInfo::exists(current)) {
        QFile::copy(legacyLibrary, currentLibrary);
        const QString legacyBackups = legacy + QLatin1Char('/') + backupsFolderName;
        const QString currentBackups = current + QLatin1Char('/') + backupsFolderName;
        if (QFileInfo::exists(legacyBackups) && !QFileInfo::exists(currentBackups)) {
            copyFolder(legacyBackups, currentBackups);
        }
    } else {
        QDir().rename(legacy, current);
    }
    return current;
}

} // namespace moorvane
