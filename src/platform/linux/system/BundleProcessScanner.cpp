#include "platform/linux/system/BundleProcessScanner.h"

#include "platform/linux/system/NamedProcessScanner.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>

namespace moorvane {

namespace {

QList<pid_t> processIds() {
    QList<pid_t> pids;
    const QStringList entries =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const int pid = entry.toInt(&isNumber);
        if (isNumber && pid > 0) {
            pids.append(pid);
        }
    }
    std::sort(pids.begin(), pids.end());
    return pids;
}

} // namespace

QString BundleProcessScanner::executablePath(const QString &procEntry) {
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
    BundleLocator locator;
    const pid_t self = ::getpid();
    for (const pid_t pid : processIds()) {
        if (pid == self) {
            continue;
        }
        const QString procEntry = QStringLiteral("/proc/") + QString::number(pid);
        if (!NamedProcessScanner::isCurrentUsers(procEntry)) {
            continue;
        }
        const QString executable = executablePath(procEntry);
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
