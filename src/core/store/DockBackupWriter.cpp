#include "core/store/DockBackupWriter.h"

#include "core/json/LibraryCodec.h"
#include "core/store/AtomicFile.h"
#include "plist/PlistValue.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace moorvane {

namespace {

// "dock-2026-12-14T11-45-17Z.plist", or "…Z-2.plist" for the second backup of that second.
const QRegularExpression backupName(QStringLiteral(
    "^dock-(\\d{4}-\\d{2}-\\d{2}T\\d{2}-\\d{2}-\\d{2}Z)(?:-(\\d{1,9}))?\\.(?:plist|json)$"));

// A name already used by a backup; a folder in the way is no backup and leaves the name free.
bool isTaken(const QString &path) {
    const QFileInfo entry(path);
    return entry.isFile() || entry.isSymLink();
}

} // namespace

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
    // Two switches within one second must not share a name: the second would replace the
    // first, which may be the only copy of a Dock the user arranged by hand.
    const QString first = m_folder + QStringLiteral("/dock-") + stamp(now);
    QString base = first;
    for (int n = 2;
         isTaken(base + QStringLiteral(".plist")) || isTaken(base + QStringLiteral(".json")); ++n) {
        base = first + QLatin1Char('-') + QString::number(n);
    }

    QString written;
    const QByteArray xml = backup.toXml();
    if (!xml.isEmpty() && AtomicFile::writePrivate(base + QStringLiteral(".plist"), xml, nullptr)) {
        written = base + QStringLiteral(".plist");
    } else {
        const QString jsonPath = base + QStringLiteral(".json");
        if (AtomicFile::writePrivate(jsonPath, LibraryCodec::encode(m_applicator.readPinnedItems()),
                                     nullptr)) {
            written = jsonPath;
        }
    }
    prune(keptBackups);
    return written;
}

void DockBackupWriter::prune(int keeping) const {
    // Only Moorvane's own backups: whatever else the user keeps in the folder (a folder of
    // their own, a link to their files) is neither counted nor deleted.
    struct Backup {
        QString path;
        qint64 modified;
        QString stamp;
        int sequence;
    };
    QList<Backup> backups;
    const QFileInfoList entries = QDir(m_folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &entry : entries) {
        const QRegularExpressionMatch name = backupName.match(entry.fileName());
        if (!name.hasMatch() || entry.isSymLink() || !entry.isFile()) {
            continue;
        }
        const QDateTime time = entry.lastModified();
        backups.append(
            {entry.filePath(),
             time.isValid() ? time.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(),
             name.captured(1), name.captured(2).isEmpty() ? 1 : name.captured(2).toInt()});
    }
    // Newest first; within one clock tick the name says which came later.
    std::sort(backups.begin(), backups.end(), [](const Backup &a, const Backup &b) {
        return std::tie(a.modified, a.stamp, a.sequence) >
               std::tie(b.modified, b.stamp, b.sequence);
    });
    for (qsizetype i = keeping; i < backups.size(); ++i) {
        QFile::remove(backups.at(i).path);
    }
}

} // namespace moorvane
