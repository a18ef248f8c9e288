#include "core/store/AtomicFile.h"

#include <QSaveFile>

namespace moorvane {

bool AtomicFile::write(const QString &path, const QByteArray &bytes, QString *errorText) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()) {
        return true;
    }
    if (errorText) {
        *errorText = file.errorString();
    }
    file.cancelWriting();
    return false;
}

} // namespace moorvane
