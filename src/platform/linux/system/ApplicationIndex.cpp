#include "platform/linux/system/ApplicationIndex.h"

#include "platform/linux/system/BundleInfo.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <ctime>

namespace moorvane {

namespace {

const QLatin1String bundleSuffix(".app");

// Sorted here rather than by QDir so the order never depends on the locale.
QStringList sortedEntries(const QString &folder) {
    QStringList names =
        QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort);
    std::sort(names.begin(), names.end());
    return names;
}

// File systems that keep whole seconds (or coarser) stamp a change later in the same second
// (or the next) with the same time.
bool isAtOrAfter(qint64 seconds, qint64 nanoseconds, const timespec &moment) {
    if (nanoseconds == 0) {
        return seconds + 2 > moment.tv_sec;
    }
    return seconds > moment.tv_sec || (seconds == moment.tv_sec && nanoseconds >= moment.tv_nsec);
}

} // namespace

ApplicationIndex::ApplicationIndex(const QStringList &folders, const QString &cacheFile)
    : m_folders(folders)
    , m_cacheFile(cacheFile) {}

std::optional<QString> ApplicationIndex::path(const QString &bundleIdentifier) {
    refresh();
    const auto found = m_paths.constFind(bundleIdentifier);
    return found == m_paths.constEnd() ? std::nullopt : std::optional<QString>(*found);
}

ApplicationIndex::FolderStamp ApplicationIndex::stamp(const QString &folder) {
    return {folder, FileStamp::of(folder)};
}

void ApplicationIndex::refresh() {
    if (!isCurrent()) {
        rebuild();
    }
}

bool ApplicationIndex::isCurrent() {
    if (!m_built && !adoptCache()) {
        return false;
    }
    return stampsHold();
}

bool ApplicationIndex::adoptCache() {
    // Tried once: after that, this process's own readings are newer.
    if (m_cacheTried || m_cacheFile.isEmpty()) {
        return false;
    }
    m_cacheTried = true;
    std::optional<ApplicationIndexCache::Snapshot> cached =
        ApplicationIndexCache::read(m_cacheFile);
    if (!cached || cached->roots != m_folders) {
        return false;
    }
    m_stamps = std::move(cached->folders);
    m_paths = std::move(cached->paths);
    m_walked.clear();
    m_bundlesRead = 0;
    m_mayMissChanges = false;
    m_built = true;
    return true;
}

bool ApplicationIndex::stampsHold() const {
    if (!m_built || m_mayMissChanges) {
        return false;
    }
    return std::all_of(m_stamps.cbegin(), m_stamps.cend(),
                       [](const FolderStamp &known) { return stamp(known.path) == known; });
}

void ApplicationIndex::rebuild() {
    // The file system stamps changes with the coarse clock: taken before any folder is read,
    // anything written after the reading began carries this moment or a later one.
    timespec started{};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &started);
    m_stamps.clear();
    m_paths.clear();
    m_walked.clear();
    m_bundlesRead = 0;
    for (const QString &folder : std::as_const(m_folders)) {
        searchFolder(folder, true);
    }
    m_mayMissChanges = std::any_of(m_stamps.cbegin(), m_stamps.cend(), [&](const FolderStamp &s) {
        return s.exists() &&
               isAtOrAfter(s.stamp.modifiedSeconds, s.stamp.modifiedNanoseconds, started);
    });
    m_built = true;
    m_cacheTried = true;
    // A reading that may have missed a change is not handed on to the next process, which
    // could not tell.
    if (!m_cacheFile.isEmpty() && !m_mayMissChanges) {
        ApplicationIndexCache::write(m_cacheFile, {m_folders, m_stamps, m_paths});
    }
}

void ApplicationIndex::searchFolder(const QString &folder, bool descend) {
    // Stamped before it is listed: a change in between shows on the next lookup.
    m_stamps.append(stamp(folder));
    const FileStamp &folderStamp = m_stamps.constLast().stamp;
    const QPair<quint64, quint64> identity{folderStamp.device, folderStamp.inode};
    if (!m_stamps.constLast().exists() || m_walked.contains(identity)) {
        return;
    }
    m_walked.insert(identity);
    const QDir dir(folder);
    for (const QString &name : sortedEntries(folder)) {
        const QString entry = dir.filePath(name);
        if (name.endsWith(bundleSuffix)) {
            addBundle(entry);
        } else if (descend) {
            searchFolder(entry, false);
        }
    }
}

void ApplicationIndex::addBundle(const QString &bundlePath) {
    ++m_bundlesRead;
    const std::optional<BundleInfo> info = BundleInfo::read(bundlePath, maximumInfoSize);
    if (info && info->identifier() && !m_paths.contains(*info->identifier())) {
        m_paths.insert(*info->identifier(), bundlePath);
    }
}

} // namespace moorvane
