#pragma once

#include "platform/linux/system/FileStamp.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane {

// What one reading of the application folders found, kept in a file between runs so that a
// command looking up a dock's applications reads no Info.plist while no folder changed. The
// file is only ever a shortcut: one that is missing, unreadable, too large, of another version
// or for other folders is ignored, and the folders are read again.
class ApplicationIndexCache {
public:
    // A folder as it was when it was listed.
    struct Folder {
        QString path;
        FileStamp stamp;

        bool exists() const { return stamp.exists && stamp.isDirectory; }
        bool operator==(const Folder &) const = default;
    };

    struct Snapshot {
        // The application folders searched, in order.
        QStringList roots;
        // Every folder listed, subfolders and links included.
        QList<Folder> folders;
        // Bundle path by identifier.
        QHash<QString, QString> paths;
    };

    // Far above the 20,000 bundles of a large machine, a few megabytes of file.
    static constexpr qsizetype maximumEntries = 100000;
    static constexpr qint64 maximumFileSize = 32 * 1024 * 1024;

    // None when the file does not hold a snapshot of this version within the bounds, or when
    // a bundle's path lies outside the roots it names.
    static std::optional<Snapshot> read(const QString &file);
    // Replaces the file whole, or leaves it as it was; a snapshot beyond the bounds is not
    // written. False when it was not written.
    static bool write(const QString &file, const Snapshot &snapshot);
};

} // namespace moorvane
