/*
 * Fills a FileStamp from stat, which follows links.
 */
#include "platform/linux/system/FileStamp.h"

#include <QFile>
#include <sys/stat.h>

namespace moorvane {

FileStamp FileStamp::of(const QString &path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // Any stat failure, a missing path included, yields the default stamp with exists false.
        return {};
    }
    return {true,
            S_ISDIR(info.st_mode),
            static_cast<quint64>(info.st_dev),
            static_cast<quint64>(info.st_ino),
            static_cast<qint64>(info.st_size),
            static_cast<qint64>(info.st_mtim.tv_sec),
            static_cast<qint64>(info.st_mtim.tv_nsec)};
}

} // namespace moorvane
