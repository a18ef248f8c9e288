#include "core/store/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace moorvane {

namespace {

bool commitWhole(QSaveFile &file, const QByteArray &bytes, QString *errorText) {
    // Flushed before the commit: bytes still in the buffer would otherwise meet a full disk
    // inside commit(), which then puts the truncated file in place of the original.
    if (file.write(bytes) == bytes.size() && file.flush() && file.commit()) {
        return true;
    }
    if (errorText) {
        *errorText = file.errorString();
    }
    file.cancelWriting();
    return false;
}

bool failed(const QSaveFile &file, QString *errorText) {
    if (errorText) {
        *errorText = file.errorString();
    }
    return false;
}

} // namespace

bool AtomicFile::write(const QString &path, const QByteArray &bytes, QString *errorText) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return failed(file, errorText);
    }
    return commitWhole(file, bytes, errorText);
}

bool AtomicFile::writePrivate(const QString &path, const QByteArray &bytes, QString *errorText) {
    // QSaveFile resolves a link and replaces the file it points to.
    const QFileInfo existing(path);
    if (existing.isSymLink()) {
        if (errorText) {
            *errorText = QStringLiteral("\u201C%1\u201D is a symbolic link, and Moorvane does not "
                                        "write through links")
                             .arg(QDir::toNativeSeparators(path));
        }
        return false;
    }
    const bool created = !existing.exists();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return failed(file, errorText);
    }
    // A new file would otherwise get the umask's permissions, often readable by everyone.
    if (created && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        file.cancelWriting();
        return failed(file, errorText);
    }
    return commitWhole(file, bytes, errorText);
}

} // namespace moorvane
