/*
 * Walks the current user's process ids, resolves each /proc/<pid>/exe link, and keeps the
 * processes whose executable sits inside a bundle.
 */
#include "platform/linux/system/BundleProcessScanner.h"

#include "platform/linux/system/NamedProcessScanner.h"

#include <QFile>
#include <climits>
#include <unistd.h>

namespace moorvane {

QString BundleProcessScanner::executablePath(const QString &procEntry) {
    // readlink does not add a terminating NUL, so the returned length bounds the bytes taken.
    char target[PATH_MAX];
    const ssize_t length = ::readlink(
        QFile::encodeName(procEntry + QStringLiteral("/exe")).constData(), target, sizeof target);
    // Kernel threads have no executable, and a target that fills the buffer may be cut.
    if (length <= 0 || static_cast<size_t>(length) >= sizeof target) {
        return {};
    }
    return QFile::decodeName(QByteArray(target, length));
}

QList<BundleProcessScanner::Process> BundleProcessScanner::scan() {
    QList<Process> found;
    // One locator serves the whole scan, so the processes of one bundle share a single Info.plist
    // read.
    BundleLocator locator;
    const pid_t self = ::getpid();
    for (const qint64 id : NamedProcessScanner::currentUsersProcessIds()) {
        const auto pid = static_cast<pid_t>(id);
        if (pid == self) {
            continue;
        }
        const QString procEntry = QStringLiteral("/proc/") + QString::number(pid);
        const QString executable = executablePath(procEntry);
        // A process that ended, or whose link cannot be read, gives an empty path and is skipped.
        if (executable.isEmpty()) {
            continue;
        }
        if (std::optional<BundleLocator::Bundle> bundle = locator.enclosingBundle(executable)) {
            found.append(Process{pid, std::move(*bundle)});
        }
    }
    return found;
}

} // namespace moorvane
