#include "core/store/LibraryFile.h"

#include "core/json/LibraryCodec.h"
#include "core/store/AtomicFile.h"
#include "core/store/DockBackupWriter.h"

#include <QFile>
#include <QFileInfo>

namespace moorvane {

LibraryFile::LibraryFile(const QString &path)
    : m_path(path) {}

LibraryFile::LoadResult LibraryFile::load() const {
    QFile file(m_path);
    if (!file.exists()) {
        return {};
    }
    if (!file.open(QIODevice::ReadOnly)) {
        return {std::nullopt, file.errorString(), {}};
    }
    QString error;
    bool canonical = false;
    const QByteArray bytes = file.readAll();
    std::optional<DockLibrary> library = LibraryCodec::decodeLibrary(bytes, &error, &canonical);
    if (!library) {
        return {std::nullopt, error, {}};
    }
    if (library->profiles.isEmpty()) {
        return {};
    }
    return {library, {}, canonical ? bytes : QByteArray()};
}

QString LibraryFile::keepAside(const QDateTime &now) const {
    const QFileInfo info(m_path);
    const QString stem =
        info.absolutePath() + QStringLiteral("/library.unreadable-") + DockBackupWriter::stamp(now);
    // Never replace an earlier unreadable file: each may hold docks the user wants back.
    QString aside = stem + QStringLiteral(".json");
    for (int n = 2; QFileInfo::exists(aside); ++n) {
        aside = stem + QLatin1Char('-') + QString::number(n) + QStringLiteral(".json");
    }
    if (QFile::rename(m_path, aside) || QFile::copy(m_path, aside)) {
        return aside;
    }
    return {};
}

bool LibraryFile::save(const DockLibrary &library, QString *errorText) const {
    return save(LibraryCodec::encode(library), errorText);
}

bool LibraryFile::save(const QByteArray &bytes, QString *errorText) const {
    return AtomicFile::write(m_path, bytes, errorText);
}

} // namespace moorvane
