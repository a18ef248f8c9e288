#include "platform/linux/apps/ApplicationFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <glib.h>

namespace moorvane {

namespace {

const QLatin1String entrySuffix(".desktop");

QString applicationsBelow(const char *dataFolder) {
    return QDir::cleanPath(QFile::decodeName(dataFolder) + QStringLiteral("/applications"));
}

// The ID of a clean path below one of the clean folders.
std::optional<QString> idBelow(const QString &path, const QStringList &folders) {
    for (const QString &folder : folders) {
        const QString prefix =
            folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
        if (path.startsWith(prefix) && path.size() > prefix.size() + entrySuffix.size()) {
            QString id = path.mid(prefix.size());
            id.chop(entrySuffix.size());
            return id.replace(QLatin1Char('/'), QLatin1Char('-'));
        }
    }
    return std::nullopt;
}

} // namespace

QStringList ApplicationFolders::folders() {
    QStringList folders{applicationsBelow(g_get_user_data_dir())};
    for (const gchar *const *system = g_get_system_data_dirs(); *system != nullptr; ++system) {
        folders.append(applicationsBelow(*system));
    }
    return folders;
}

std::optional<QString> ApplicationFolders::applicationIdOf(const QString &entryPath) {
    if (!entryPath.endsWith(entrySuffix) || !QDir::isAbsolutePath(entryPath)) {
        return std::nullopt;
    }
    const QStringList folders = ApplicationFolders::folders();
    if (std::optional<QString> id = idBelow(QDir::cleanPath(entryPath), folders)) {
        return id;
    }
    // A folder reached through a link on one side only: both sides as the file system has
    // them, the file's own name kept, since an entry may itself be a link to a file elsewhere.
    const QFileInfo entry(entryPath);
    const QString canonicalFolder = QFileInfo(entry.path()).canonicalFilePath();
    if (canonicalFolder.isEmpty()) {
        return std::nullopt;
    }
    QStringList canonicalFolders;
    for (const QString &folder : folders) {
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty()) {
            canonicalFolders.append(canonical);
        }
    }
    return idBelow(canonicalFolder + QLatin1Char('/') + entry.fileName(), canonicalFolders);
}

} // namespace moorvane
