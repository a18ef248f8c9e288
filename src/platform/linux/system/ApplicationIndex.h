#pragma once

#include "platform/linux/system/FileStamp.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane {

// Installed applications by identifier, read from the application folders: the bundles in
// each folder and in its subfolders, not inside bundles. Applying a dock asks for every tile,
// so the answers come from memory while no searched folder has changed since it was read.
class ApplicationIndex {
public:
    explicit ApplicationIndex(const QStringList &folders);

    // The first bundle with the identifier: folders in the given order, names in code-point
    // order within a folder. Reads the folders again first when one of them changed.
    std::optional<QString> path(const QString &bundleIdentifier);

private:
    // What a folder looked like when it was read: a folder replaced, created, removed or
    // written to since looks different.
    struct FolderStamp {
        QString path;
        FileStamp stamp;

        bool exists() const { return stamp.exists && stamp.isDirectory; }
        bool operator==(const FolderStamp &) const = default;
    };

    static FolderStamp stamp(const QString &folder);
    bool isCurrent() const;
    void rebuild();
    void searchFolder(const QString &folder, bool descend);
    void addBundle(const QString &bundlePath);

    QStringList m_folders;
    QList<FolderStamp> m_stamps;
    QHash<QString, QString> m_paths;
    bool m_built = false;
    // A folder written to in the same clock tick as the reading may have changed after it was
    // read without its stamp telling: such a snapshot is read again on the next lookup.
    bool m_mayMissChanges = false;
};

} // namespace moorvane
