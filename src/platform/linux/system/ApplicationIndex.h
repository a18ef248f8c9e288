#pragma once

#include "platform/linux/system/ApplicationIndexCache.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane {

// Installed applications by identifier, read from the application folders: the bundles in
// each folder and in its subfolders, not inside bundles. Applying a dock asks for every tile,
// so the answers come from memory while no searched folder has changed since it was read; with
// a cache file they come from there in a new process too, until a folder changes.
class ApplicationIndex {
public:
    // Without a cache file every process reads the folders once.
    explicit ApplicationIndex(const QStringList &folders, const QString &cacheFile = QString());

    // The first bundle with the identifier: folders in the given order, names in code-point
    // order within a folder. Reads the folders again first when one of them changed.
    std::optional<QString> path(const QString &bundleIdentifier);
    // Whether the answers known now are those a reading of the folders would give: taken from
    // the cache file when nothing was read yet. Looks at the folders, never into bundles.
    bool isCurrent();
    // Reads the folders again when they changed since the last reading.
    void refresh();
    // Bundle path by identifier as the last reading found them, however old.
    const QHash<QString, QString> &knownPaths() const { return m_paths; }

    // Info.plist files read by the last reading of the folders: each bundle once, however
    // many links lead to the folder that holds it.
    qsizetype bundlesRead() const { return m_bundlesRead; }

    // An Info.plist larger than this is not read for its identifier: real ones hold a few
    // kilobytes, and reading thousands of huge ones would hold up every lookup.
    static constexpr qint64 maximumInfoSize = 512 * 1024;

private:
    // What a folder looked like when it was read: a folder replaced, created, removed or
    // written to since looks different.
    using FolderStamp = ApplicationIndexCache::Folder;

    static FolderStamp stamp(const QString &folder);
    bool stampsHold() const;
    bool adoptCache();
    void rebuild();
    void searchFolder(const QString &folder, bool descend);
    void addBundle(const QString &bundlePath);

    QStringList m_folders;
    QString m_cacheFile;
    bool m_cacheTried = false;
    QList<FolderStamp> m_stamps;
    QHash<QString, QString> m_paths;
    // The folders listed in this reading, by device and inode: a link back into one of them
    // (or two links to one folder) is not followed again.
    QSet<QPair<quint64, quint64>> m_walked;
    qsizetype m_bundlesRead = 0;
    bool m_built = false;
    // A folder written to in the same clock tick as the reading may have changed after it was
    // read without its stamp telling: such a snapshot is read again on the next lookup.
    bool m_mayMissChanges = false;
};

} // namespace moorvane
