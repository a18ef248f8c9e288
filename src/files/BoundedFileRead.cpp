#include "files/BoundedFileRead.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace moorvane {

namespace {

constexpr qint64 growthStep = 1024 * 1024;

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

BoundedFileRead::Result ended(BoundedFileRead::Status status, qint64 limit,
                              const QString &reason = {}) {
    return BoundedFileRead::Result{status, std::nullopt, reason, limit};
}

} // namespace

QString BoundedFileRead::Result::problem(const QString &shownName) const {
    const QString quoted = QStringLiteral("\u201C%1\u201D").arg(shownName);
    switch (status) {
    case Status::read:
        return {};
    case Status::folder:
        return QStringLiteral("%1 is a folder, not a file").arg(quoted);
    case Status::notRegularFile:
        return QStringLiteral("%1 is not a regular file (a pipe, device or socket), so Moorvane "
                              "did not read it")
            .arg(quoted);
    case Status::tooLarge:
        return QStringLiteral("%1 is too large to read (the limit is %2 MB)")
            .arg(quoted)
            .arg(limit / mebibyte);
    case Status::missing:
    case Status::failed:
        break;
    }
    return QStringLiteral("Moorvane could not read %1: %2").arg(quoted, reason);
}

BoundedFileRead::Result BoundedFileRead::read(const QString &path, qint64 limit) {
    // Opening a pipe that has no writer waits for one, unless the open does not block; the
    // file is then looked at through the descriptor, so it cannot be swapped in between.
    const int descriptor =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        const int error = errno;
        return ended(error == ENOENT ? Status::missing : Status::failed, limit, systemError(error));
    }
    Result result = readDescriptor(descriptor, limit);
    ::close(descriptor);
    return result;
}

BoundedFileRead::Result BoundedFileRead::readDescriptor(int descriptor, qint64 limit) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return ended(Status::failed, limit, systemError(errno));
    }
    if (S_ISDIR(info.st_mode)) {
        return ended(Status::folder, limit);
    }
    if (!S_ISREG(info.st_mode)) {
        return ended(Status::notRegularFile, limit);
    }
    if (info.st_size > limit) {
        return ended(Status::tooLarge, limit);
    }
    QFile file;
    // A handed-over descriptor may have been written through, leaving its offset at the end.
    if (!file.open(descriptor, QIODevice::ReadOnly, QFileDevice::DontCloseHandle) ||
        !file.seek(0)) {
        return ended(Status::failed, limit, file.errorString());
    }
    // The read is sized by the file, not by the limit: QIODevice::read allocates all it is
    // asked for up front, which for a 32 MiB limit was a map and unmap per small file. One byte
    // more than the size shows a file that grew meanwhile; it is read on in steps, up to one
    // byte past the limit, so a growing file is still refused without being read whole.
    const qint64 expected = std::min<qint64>(limit, info.st_size);
    QByteArray bytes = file.read(expected + 1);
    while (file.error() == QFileDevice::NoError && bytes.size() > expected &&
           bytes.size() <= limit) {
        const QByteArray more = file.read(std::min<qint64>(limit + 1 - bytes.size(), growthStep));
        if (more.isEmpty()) {
            break;
        }
        bytes.append(more);
    }
    if (file.error() != QFileDevice::NoError) {
        return ended(Status::failed, limit, file.errorString());
    }
    if (bytes.size() > limit) {
        return ended(Status::tooLarge, limit);
    }
    return Result{Status::read, std::move(bytes), {}, limit};
}

} // namespace moorvane
