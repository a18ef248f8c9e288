#include "core/store/AtomicFile.h"

#include <QSaveFile>

namespace moorvane {

bool AtomicFile::write(const QString &path, const QByteArray &bytes, QString *errorText) {
    QSaveFile file(path);
    // Flushed before the commit: bytes still in the buffer would otherwise meet a full disk
    // inside commit(), which then puts the truncated file in place of the original.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
        file.commit()) {
        return true;
    }
    if (errorText) {
        *errorText = file.errorString();
    }
    file.cancelWriting();
    return false;
}

} // namespace moorvane
