/*
 * Gets a file's device and inode, by path through stat with links followed, or from an open
 * descriptor through fstat; an empty path, a negative descriptor or a failed call gives none.
 */
#include "core/store/FileIdentity.h"

#include <QFile>
#include <sys/stat.h>

namespace moorvane {

std::optional<FileIdentity> FileIdentity::of(const QString &path) {
    struct stat info {};
    // encodeName turns the path into the bytes the system call expects.
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino};
}

std::optional<FileIdentity> FileIdentity::ofOpen(int descriptor) {
    struct stat info {};
    if (descriptor < 0 || ::fstat(descriptor, &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino};
}

} // namespace moorvane
