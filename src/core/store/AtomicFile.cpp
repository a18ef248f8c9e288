#include "core/store/AtomicFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace moorvane {

const QString AtomicFile::unfinishedPrefix = QStringLiteral(".moorvane-unfinished-");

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

// The system's reason, as the person can act on it: Qt's description where it has one, the
// system's own where Qt only says "Unknown error".
bool systemFailure(const QFileDevice &file, QString *errorText) {
    const int error = errno;
    if (errorText) {
        const bool known =
            file.error() != QFileDevice::NoError && file.error() != QFileDevice::UnspecifiedError &&
            !file.errorString().isEmpty() && file.errorString() != QLatin1String("Unknown error");
        *errorText = known || error == 0 ? file.errorString() : qt_error_string(error);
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
    // Not QSaveFile: the name it gives its file (the file's name and six random letters) is
    // one a person may well have chosen, and clean-up could not tell the two apart.
    QTemporaryFile file(existing.absolutePath() + QLatin1Char('/') + unfinishedPrefix +
                        existing.fileName() + QStringLiteral(".XXXXXX"));
    if (!file.open()) {
        return systemFailure(file, errorText);
    }
    // A new file stays the owner's alone, as the temporary file is made; a file that exists
    // keeps the permissions it has.
    if (existing.exists() && !file.setPermissions(existing.permissions())) {
        return systemFailure(file, errorText);
    }
    // Flushed and on disk before it takes the place of the original: a rename that reaches the
    // disk before the bytes would leave an empty file after a power cut.
    if (file.write(bytes) != bytes.size() || !file.flush() || ::fsync(file.handle()) != 0) {
        return systemFailure(file, errorText);
    }
    file.close();
    std::error_code error;
    std::filesystem::rename(QFile::encodeName(file.fileName()).toStdString(),
                            QFile::encodeName(path).toStdString(), error);
    if (error) {
        if (errorText) {
            *errorText = QString::fromStdString(error.message());
        }
        return false;
    }
    file.setAutoRemove(false);
    return true;
}

} // namespace moorvane
