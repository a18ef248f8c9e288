#include "core/store/LibraryFile.h"

#include "core/json/LibraryCodec.h"
#include "core/store/AtomicFile.h"
#include "core/store/DockBackupWriter.h"
#include "files/BoundedFileRead.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace moorvane {

LibraryFile::LibraryFile(const QString &path, qint64 sizeLimit)
    : m_path(path)
    , m_sizeLimit(sizeLimit) {}

namespace {

QString shownPath(const QString &path) {
    return QDir::toNativeSeparators(path);
}

QString megabytes(qint64 bytes) {
    return QStringLiteral("%1 MB").arg(double(bytes) / (1024 * 1024), 0, 'f', 1);
}

// Why the library must not be saved by this version; empty when it may be.
QString writeRefusal(const QString &path, const DockLibrary &library) {
    if (const QFileInfo file(path); file.isSymLink()) {
        // Saving replaces the file whole; through a link that would change a file elsewhere,
        // which someone else may have put there, and replacing the link itself would quietly
        // part the library from the file the person keeps.
        return QStringLiteral("The library file %1 is a symbolic link to %2. Moorvane shows "
                              "your docks but will not change them, so that nothing is written "
                              "through the link; put the file itself in its place to make "
                              "changes.")
            .arg(shownPath(path), shownPath(file.symLinkTarget()));
    }
    if (library.schemaVersion <= DockLibrary::currentSchemaVersion) {
        return {};
    }
    return QStringLiteral("The library file %1 was saved by a newer version of Moorvane (format "
                          "%2; this version knows up to format %3). Moorvane shows your docks "
                          "but will not change them, so that nothing the newer version saved is "
                          "lost.")
        .arg(shownPath(path))
        .arg(library.schemaVersion)
        .arg(DockLibrary::currentSchemaVersion);
}

} // namespace

LibraryFile::LoadResult LibraryFile::load(Reading reading) const {
    const BoundedFileRead::Result read = BoundedFileRead::read(m_path, m_sizeLimit);
    if (read.status == BoundedFileRead::Status::missing) {
        return {};
    }
    if (!read.ok()) {
        return {std::nullopt, read.problem(shownPath(m_path)), {}};
    }
    QString error;
    bool canonical = false;
    std::optional<QString> unknownMembersAt;
    const QByteArray &bytes = *read.bytes;
    std::optional<DockLibrary> library = LibraryCodec::decodeLibrary(
        bytes, &error, reading == Reading::toKeep ? &canonical : nullptr, &unknownMembersAt);
    if (!library) {
        return {std::nullopt, error, {}};
    }
    if (library->profiles.isEmpty()) {
        return {};
    }
    return {library,
            {},
            canonical ? bytes : QByteArray(),
            writeRefusal(m_path, *library),
            unknownMembersAt};
}

QString LibraryFile::freeNameBeside(const QString &label, const QDateTime &now) const {
    const QString stem = QFileInfo(m_path).absolutePath() + QStringLiteral("/library.") + label +
                         QLatin1Char('-') + DockBackupWriter::stamp(now);
    // Never replace an earlier kept file: each may hold docks the user wants back.
    QString name = stem + QStringLiteral(".json");
    for (int n = 2; QFileInfo::exists(name); ++n) {
        name = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".json");
    }
    return name;
}

QString LibraryFile::keepAside(const QDateTime &now) const {
    const QString aside = freeNameBeside(QStringLiteral("unreadable"), now);
    // Only a regular file is copied: copying a pipe would wait, and a device might not end.
    if (QFile::rename(m_path, aside) ||
        (QFileInfo(m_path).isFile() && QFile::copy(m_path, aside))) {
        return aside;
    }
    return {};
}

QString LibraryFile::keepCopy(const QDateTime &now) const {
    const QString copy = freeNameBeside(QStringLiteral("before"), now);
    return QFile::copy(m_path, copy) ? copy : QString();
}

bool LibraryFile::save(const DockLibrary &library, QString *errorText) const {
    return save(LibraryCodec::encode(library), errorText);
}

bool LibraryFile::save(const QByteArray &bytes, QString *errorText) const {
    if (bytes.size() > m_sizeLimit) {
        if (errorText) {
            *errorText = QStringLiteral("it would take %1, more than the %2 Moorvane can read "
                                        "back, so it was left as it was; remove docks or items "
                                        "to save again")
                             .arg(megabytes(bytes.size()), megabytes(m_sizeLimit));
        }
        return false;
    }
    return AtomicFile::writePrivate(m_path, bytes, errorText);
}

} // namespace moorvane
