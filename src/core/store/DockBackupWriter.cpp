#include "core/store/DockBackupWriter.h"

#include "core/json/LibraryCodec.h"
#include "core/store/AtomicFile.h"
#include "plist/PlistValue.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <limits>

namespace moorvane {

DockBackupWriter::DockBackupWriter(const DockApplicator &applicator, const QString &backupsFolder)
    : m_applicator(applicator)
    , m_folder(backupsFolder) {}

QString DockBackupWriter::stamp(const QDateTime &now) {
    return LibraryCodec::formatDate(now).replace(QLatin1Char(':'), QLatin1Char('-'));
}

QString DockBackupWriter::write(const QDateTime &now) const {
    PlistValue backup = PlistValue::dictionary();
    backup.setMember(QStringLiteral("persistent-apps"),
                     PlistValue::array(m_applicator.readRawPersistentApps()));
    backup.setMember(QStringLiteral("persistent-others"),
                     PlistValue::array(m_applicator.readRawPersistentOthers()));
    const QString base = m_folder + QStringLiteral("/dock-") + stamp(now);

    QString written;
    const QByteArray xml = backup.toXml();
    if (!xml.isEmpty() && AtomicFile::write(base + QStringLiteral(".plist"), xml, nullptr)) {
        written = base + QStringLiteral(".plist");
    } else {
        const QString jsonPath = base + QStringLiteral(".json");
        if (AtomicFile::write(jsonPath, LibraryCodec::encode(m_applicator.readPinnedItems()),
                              nullptr)) {
            written = jsonPath;
        }
    }
    prune(keptBackups);
    return written;
}

void DockBackupWriter::prune(int keeping) const {
    QFileInfoList entries =
        QDir(m_folder).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    const auto modified = [](const QFileInfo &entry) {
        const QDateTime time = entry.lastModified();
        return time.isValid() ? time.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min();
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const QFileInfo &a, const QFileInfo &b) {
        return modified(a) > modified(b);
    });
    for (qsizetype i = keeping; i < entries.size(); ++i) {
        const QFileInfo &entry = entries.at(i);
        if (entry.isDir() && !entry.isSymLink()) {
            QDir(entry.filePath()).removeRecursively();
        } else {
            QFile::remove(entry.filePath());
        }
    }
}

} // namespace moorvane
