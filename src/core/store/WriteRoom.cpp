#include "core/store/WriteRoom.h"

#include "core/store/AtomicFile.h"

#include <QTemporaryFile>
#include <fcntl.h>

namespace moorvane {

QString WriteRoom::problem(const QString &folder, qint64 bytes) {
    QTemporaryFile file(folder + QLatin1Char('/') + AtomicFile::unfinishedPrefix +
                        QStringLiteral("room.XXXXXX"));
    if (!file.open()) {
        return file.errorString();
    }
    if (bytes <= 0) {
        return {};
    }
    // Blocks really allocated, not a sparse length: the library's save needs them on disk, and
    // a file system that only promises space (delayed allocation) must say now that it has none.
    if (const int error = ::posix_fallocate(file.handle(), 0, static_cast<off_t>(bytes));
        error != 0) {
        return qt_error_string(error);
    }
    return {};
}

} // namespace moorvane
