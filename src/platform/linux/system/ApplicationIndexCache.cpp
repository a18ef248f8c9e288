/*
 * Turns a snapshot into a compact JSON object and reads one back. The object holds a format
 * version, the roots, the listed folders with their stamps, and the identifier-to-path table.
 * Reading accepts the file only as a whole: a wrong version, empty roots, too many entries, a
 * folder without a string path, or a bundle path outside the roots makes the entire file count as
 * no snapshot. Writing checks the same bounds before and after serialising, then replaces the file
 * in one step through QSaveFile.
 */
#include "platform/linux/system/ApplicationIndexCache.h"

#include "files/BoundedFileRead.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <algorithm>

namespace moorvane {

namespace {

// Raised whenever what a reading finds or skips changes (the Info.plist size bound, the depth
// searched), so that an older program's snapshot is not trusted.
constexpr int formatVersion = 1;

// Member names of the file, shared by read and write so both agree. A renamed version or roots key
// makes every existing file read as no snapshot.
const QString versionKey = QStringLiteral("version");
const QString rootsKey = QStringLiteral("roots");
const QString foldersKey = QStringLiteral("folders");
const QString pathsKey = QStringLiteral("applications");

// A stamp's numbers as JSON numbers: doubles hold every device, inode, size and time a file
// system gives exactly up to 2^53, and a larger one merely fails to match.
QJsonObject folderJson(const ApplicationIndexCache::Folder &folder) {
    const FileStamp &s = folder.stamp;
    return {{QStringLiteral("path"), folder.path},
            {QStringLiteral("exists"), s.exists},
            {QStringLiteral("directory"), s.isDirectory},
            {QStringLiteral("device"), double(s.device)},
            {QStringLiteral("inode"), double(s.inode)},
            {QStringLiteral("size"), double(s.size)},
            {QStringLiteral("seconds"), double(s.modifiedSeconds)},
            {QStringLiteral("nanoseconds"), double(s.modifiedNanoseconds)}};
}

std::optional<ApplicationIndexCache::Folder> folderFrom(const QJsonValue &value) {
    const QJsonObject object = value.toObject();
    const QJsonValue path = object.value(QStringLiteral("path"));
    if (!path.isString()) {
        return std::nullopt;
    }
    const auto number = [&object](const char *key) {
        return object.value(QLatin1String(key)).toDouble(-1);
    };
    ApplicationIndexCache::Folder folder{path.toString(), {}};
    folder.stamp.exists = object.value(QStringLiteral("exists")).toBool();
    folder.stamp.isDirectory = object.value(QStringLiteral("directory")).toBool();
    folder.stamp.device = quint64(number("device"));
    folder.stamp.inode = quint64(number("inode"));
    folder.stamp.size = qint64(number("size"));
    folder.stamp.modifiedSeconds = qint64(number("seconds"));
    folder.stamp.modifiedNanoseconds = qint64(number("nanoseconds"));
    return folder;
}

// Each root is cleaned and given one trailing slash, so a prefix match stops at a component
// boundary. For example, root "/Applications/" becomes "/Applications/", which takes
// "/Applications/X.app" but not "/ApplicationsOld/X.app"; "/" stays "/".
bool liesUnder(const QString &path, const QStringList &roots) {
    return std::any_of(roots.cbegin(), roots.cend(), [&path](const QString &root) {
        const QString clean = QDir::cleanPath(root);
        return path.startsWith(clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/'));
    });
}

} // namespace

std::optional<ApplicationIndexCache::Snapshot> ApplicationIndexCache::read(const QString &file) {
    const BoundedFileRead::Result read = BoundedFileRead::read(file, maximumFileSize);
    if (!read.ok()) {
        return std::nullopt;
    }
    // Bytes that are not JSON, or JSON that is not an object, give an empty object whose version
    // reads as 0, so the next check rejects them.
    const QJsonObject top = QJsonDocument::fromJson(*read.bytes).object();
    if (top.value(versionKey).toInt() != formatVersion) {
        return std::nullopt;
    }
    const QJsonArray roots = top.value(rootsKey).toArray();
    const QJsonArray folders = top.value(foldersKey).toArray();
    const QJsonObject paths = top.value(pathsKey).toObject();
    // A snapshot must name at least one root, and the entry bounds are the same ones write
    // applies.
    if (roots.isEmpty() || folders.size() > maximumEntries || paths.size() > maximumEntries) {
        return std::nullopt;
    }
    Snapshot snapshot;
    for (const QJsonValue &root : roots) {
        if (!root.isString()) {
            return std::nullopt;
        }
        snapshot.roots.append(root.toString());
    }
    for (const QJsonValue &value : folders) {
        std::optional<Folder> folder = folderFrom(value);
        if (!folder) {
            return std::nullopt;
        }
        snapshot.folders.append(std::move(*folder));
    }
    for (auto entry = paths.constBegin(); entry != paths.constEnd(); ++entry) {
        // A value that is not a string becomes an empty path, which lies under no root and so
        // rejects the file.
        const QString path = entry.value().toString();
        // A bundle is always found inside one of the folders searched.
        if (!liesUnder(path, snapshot.roots)) {
            return std::nullopt;
        }
        snapshot.paths.insert(entry.key(), path);
    }
    return snapshot;
}

bool ApplicationIndexCache::write(const QString &file, const Snapshot &snapshot) {
    if (snapshot.folders.size() > maximumEntries || snapshot.paths.size() > maximumEntries) {
        return false;
    }
    QJsonArray folders;
    for (const Folder &folder : snapshot.folders) {
        folders.append(folderJson(folder));
    }
    QJsonObject paths;
    for (auto entry = snapshot.paths.constBegin(); entry != snapshot.paths.constEnd(); ++entry) {
        paths.insert(entry.key(), entry.value());
    }
    const QByteArray bytes =
        QJsonDocument(QJsonObject{{versionKey, formatVersion},
                                  {rootsKey, QJsonArray::fromStringList(snapshot.roots)},
                                  {foldersKey, folders},
                                  {pathsKey, paths}})
            .toJson(QJsonDocument::Compact);
    // Checked after serialising, since the size is known only then; the cache folder is created
    // only for a snapshot that will be written.
    if (bytes.size() > maximumFileSize || !QDir().mkpath(QFileInfo(file).absolutePath())) {
        return false;
    }
    QSaveFile out(file);
    // QSaveFile writes to a temporary file and renames it over the target on commit. A failed open
    // or a short write returns before commit, so the temporary is discarded and the old file is
    // left as it was.
    return out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size() && out.commit();
}

} // namespace moorvane
