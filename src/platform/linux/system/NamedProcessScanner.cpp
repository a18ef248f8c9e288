/*
 * Lists the current user's processes by walking the numeric entries of /proc, keeping those whose
 * /proc/PID folder has the caller's effective uid, sorted by pid. processIds then keeps only those
 * whose /proc/PID/comm, trimmed, equals the given name byte for byte; a process whose comm cannot
 * be read reads as empty and is dropped.
 */
#include "platform/linux/system/NamedProcessScanner.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <sys/stat.h>
#include <unistd.h>

namespace moorvane {

namespace {

// The kernel's name of the process, without the newline it ends with; empty when the process
// has gone.
QByteArray kernelName(const QString &procEntry) {
    QFile comm(procEntry + QStringLiteral("/comm"));
    if (!comm.open(QIODevice::ReadOnly)) {
        return {};
    }
    return comm.readAll().trimmed();
}

} // namespace

QList<qint64> NamedProcessScanner::processIds(const QString &name) {
    const QByteArray wanted = name.toLocal8Bit();
    QList<qint64> found = currentUsersProcessIds();
    found.removeIf([&wanted](qint64 pid) {
        // Compared whole and exactly, so case matters and a partial name never matches.
        return kernelName(QStringLiteral("/proc/") + QString::number(pid)) != wanted;
    });
    return found;
}

QList<qint64> NamedProcessScanner::currentUsersProcessIds() {
    QList<qint64> found;
    const QStringList entries =
        QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    for (const QString &entry : entries) {
        bool isNumber = false;
        const qint64 pid = entry.toLongLong(&isNumber);
        // Entries such as "self" or "sys" fail toLongLong and are skipped.
        if (isNumber && pid > 0 && isCurrentUsers(QStringLiteral("/proc/") + entry)) {
            found.append(pid);
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool NamedProcessScanner::isCurrentUsers(const QString &procEntry) {
    struct stat status {};
    return ::stat(QFile::encodeName(procEntry).constData(), &status) == 0 &&
           status.st_uid == ::geteuid();
}

} // namespace moorvane
