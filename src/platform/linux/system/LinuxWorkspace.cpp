/*
 * Finds installed bundles by identifier through a shared ApplicationIndex and acts on the user's
 * running bundle processes found by BundleProcessScanner. The index, its lock, a published copy of
 * its known paths and a refreshing flag live together in IndexState, held by shared_ptr so a
 * thread-pool reading keeps them alive after this object is gone. In waiting mode, and off the
 * main thread, a lookup takes the index lock. On the main thread in mainThreadNeverWaits mode, it
 * only tries the lock and otherwise answers from the published copy while starting one background
 * refresh. Launching reads the bundle's executable name and starts Contents/MacOS/<name> detached.
 */
#include "platform/linux/system/LinuxWorkspace.h"

#include "platform/linux/system/BundleInfo.h"
#include "platform/linux/system/BundleLocator.h"
#include "platform/linux/system/BundleProcessScanner.h"
#include "platform/linux/system/NamedProcessScanner.h"
#include "platform/linux/system/PlatformPaths.h"
#include "platform/linux/x11/X11WindowRaiser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <QThreadPool>
#include <atomic>
#include <csignal>
#include <mutex>

namespace moorvane {

// Two locks so the main thread is never stuck behind a reading: lock may be held for a whole
// refresh, while publishedLock only guards copying the known paths.
struct LinuxWorkspace::IndexState {
    IndexState(const QStringList &folders, const QString &cacheFile)
        : index(folders, cacheFile) {}

    // Makes the index's answers those the main thread is given while a reading runs.
    void publish() {
        const std::lock_guard guard(publishedLock);
        published = index.knownPaths();
    }

    std::mutex lock; // over the index
    ApplicationIndex index;
    std::mutex publishedLock;
    QHash<QString, QString> published;
    // Set through exchange, so at most one background reading is queued at a time; the pool task
    // clears it after letting go of the index lock.
    std::atomic<bool> refreshing = false;
};

namespace {

// False when no QCoreApplication exists, so such callers always take the waiting path.
bool onMainThread() {
    const QCoreApplication *application = QCoreApplication::instance();
    return application && QThread::currentThread() == application->thread();
}

} // namespace

LinuxWorkspace::LinuxWorkspace(Lookup lookup)
    : LinuxWorkspace(defaultApplicationFolders(), PlatformPaths::applicationIndexCachePath(),
                     lookup) {}

LinuxWorkspace::LinuxWorkspace(const QStringList &applicationFolders, const QString &indexCacheFile,
                               Lookup lookup)
    : m_index(std::make_shared<IndexState>(applicationFolders, indexCacheFile))
    , m_lookup(lookup) {
    if (m_lookup == Lookup::mainThreadNeverWaits) {
        // Begun at once, so that the first answers are usually those of the disk already.
        refreshInBackground();
    }
}

LinuxWorkspace::~LinuxWorkspace() = default;

QStringList LinuxWorkspace::defaultApplicationFolders() {
    const QString chosen = qEnvironmentVariable("MOORVANE_APPLICATION_DIRS");
    // For example "/opt/apps::/srv/apps" gives two folders; the empty part between the colons is
    // dropped.
    if (!chosen.isEmpty()) {
        return chosen.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    }
    return {QStringLiteral("/Applications"), QStringLiteral("/System/Applications"),
            QStringLiteral("/System/Applications/Utilities"),
            QDir::homePath() + QStringLiteral("/Applications")};
}

std::optional<QString> LinuxWorkspace::applicationPath(const QString &bundleIdentifier) const {
    if (m_lookup == Lookup::mainThreadNeverWaits && onMainThread()) {
        return pathWithoutWaiting(bundleIdentifier);
    }
    const std::lock_guard lock(m_index->lock);
    std::optional<QString> path = m_index->index.path(bundleIdentifier);
    // Published after every waiting lookup, so the main thread's fallback copy is never older than
    // the last answer given here.
    m_index->publish();
    return path;
}

std::optional<QString> LinuxWorkspace::pathWithoutWaiting(const QString &bundleIdentifier) const {
    // try_to_lock returns at once; a refresh on the pool holding the lock sends the caller to the
    // published copy.
    std::unique_lock lock(m_index->lock, std::try_to_lock);
    // Taken, the index is looked at (its folders' stamps, the cache file when nothing was read
    // yet); held by a reading, its last answers stand.
    if (lock.owns_lock()) {
        // A current index answers directly and no refresh is started; a stale one falls through to
        // the published copy.
        if (m_index->index.isCurrent()) {
            m_index->publish();
            const auto found = m_index->index.knownPaths().constFind(bundleIdentifier);
            return found == m_index->index.knownPaths().constEnd() ? std::nullopt
                                                                   : std::optional<QString>(*found);
        }
        // Released before refreshInBackground(), whose task must take this same lock.
        lock.unlock();
    }
    std::optional<QString> known;
    {
        const std::lock_guard published(m_index->publishedLock);
        const auto found = m_index->published.constFind(bundleIdentifier);
        known =
            found == m_index->published.constEnd() ? std::nullopt : std::optional<QString>(*found);
    }
    // Begun after the answer is taken, so that the answer is always the last reading's.
    refreshInBackground();
    return known;
}

void LinuxWorkspace::refreshInBackground() const {
    // exchange returns the previous value: true means a reading is already queued or running, so
    // nothing more is started.
    if (m_index->refreshing.exchange(true)) {
        return;
    }
    // The lambda holds its own copy of the shared_ptr, so the state outlives this workspace if it
    // is destroyed mid-reading.
    QThreadPool::globalInstance()->start([state = m_index] {
        {
            const std::lock_guard lock(state->lock);
            state->index.refresh();
            state->publish();
        }
        state->refreshing = false;
    });
}

QList<platform::Workspace::RunningApplication> LinuxWorkspace::runningApplications() const {
    QList<RunningApplication> running;
    // One entry for each process the scan reports, in the scan's order.
    for (const BundleProcessScanner::Process &process : BundleProcessScanner::scan()) {
        running.append(
            RunningApplication{process.bundle.info.identifier(), process.bundle.info.isRegular()});
    }
    return running;
}

void LinuxWorkspace::terminate(const QString &bundleIdentifier) {
    // Every matching process is signalled, not only the first.
    for (const BundleProcessScanner::Process &process : BundleProcessScanner::scan()) {
        if (process.bundle.info.identifier() == bundleIdentifier) {
            // One that has ended meanwhile fails with ESRCH: nothing left to ask.
            ::kill(process.pid, SIGTERM);
        }
    }
}

bool LinuxWorkspace::activateRunningInstance(const QString &bundleIdentifier) {
    // Only the first matching process is raised, and true is returned even when it has no window
    // to raise.
    for (const BundleProcessScanner::Process &process : BundleProcessScanner::scan()) {
        if (process.bundle.info.identifier() == bundleIdentifier) {
            X11WindowRaiser::raiseWindowsOf(process.pid);
            return true;
        }
    }
    return false;
}

void LinuxWorkspace::openApplication(const QString &applicationPath) {
    launch(applicationPath, {});
}

void LinuxWorkspace::open(const QUrl &target, const QString &applicationPath) {
    // Local file URLs are passed as plain paths; any other URL as its fully encoded text.
    launch(applicationPath,
           {target.isLocalFile() ? target.toLocalFile() : target.toString(QUrl::FullyEncoded)});
}

std::optional<QString> LinuxWorkspace::ownBundleIdentifier() const {
    // An empty path means /proc/self/exe could not be resolved, so no bundle can be named.
    const QString executable = BundleProcessScanner::executablePath(QStringLiteral("/proc/self"));
    if (executable.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<BundleLocator::Bundle> bundle = BundleLocator().enclosingBundle(executable);
    return bundle ? bundle->info.identifier() : std::nullopt;
}

QList<qint64> LinuxWorkspace::dockProcessIds() const {
    return NamedProcessScanner::processIds(QStringLiteral("Dock"));
}

void LinuxWorkspace::launch(const QString &applicationPath, const QStringList &arguments) {
    const std::optional<BundleInfo> info = BundleInfo::read(applicationPath);
    // A bundle without a readable Info.plist or without an executable name is not launched, and
    // the caller is not told.
    if (!info || !info->executableName()) {
        return;
    }
    // For example "/Applications/Foo.app" with executable "Foo" gives
    // "/Applications/Foo.app/Contents/MacOS/Foo".
    const QString executable =
        applicationPath + QStringLiteral("/Contents/MacOS/") + *info->executableName();
    const QFileInfo file(executable);
    if (!file.isFile() || !file.isExecutable()) {
        return;
    }
    // Straight to exec, never a shell: the arguments may hold any character.
    QProcess::startDetached(executable, arguments, QDir::homePath());
}

} // namespace moorvane
