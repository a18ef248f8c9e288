#include "files/BoundedFileRead.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace moorvane {

namespace {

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
    // One byte more than allowed shows a file that grew meanwhile, without reading it all.
    QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError) {
        return ended(Status::failed, limit, file.errorString());
    }
    if (bytes.size() > limit) {
        return ended(Status::tooLarge, limit);
    }
    return Result{Status::read, std::move(bytes), {}, limit};
}

} // namespace moorvane
