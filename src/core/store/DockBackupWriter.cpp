#include "core/store/DockBackupWriter.h"

#include "core/json/LibraryCodec.h"
#include "core/store/AtomicFile.h"
#include "core/store/DockBackupList.h"
#include "plist/PlistValue.h"

#include <QFile>
#include <QFileInfo>

namespace moorvane {

namespace {

// A name already used by a backup; a folder in the way is no backup and leaves the name free.
bool isTaken(const QString &path) {
    const QFileInfo entry(path);
    return entry.isFile() || entry.isSymLink();
}

} // namespace

DockBackupWriter::DockBackupWriter(const DockTarget &target, const QString &backupsFolder)
    : m_target(target)
    , m_folder(backupsFolder) {}

QString DockBackupWriter::stamp(const QDateTime &now) {
    return LibraryCodec::formatDate(now).replace(QLatin1Char(':'), QLatin1Char('-'));
}

QByteArray DockBackupWriter::contents(const DockTarget::Snapshot &snapshot) {
    PlistValue backup = PlistValue::dictionary();
    backup.setMember(DockBackupList::itemsMember, snapshot.items);
    backup.setMember(DockBackupList::othersMember, snapshot.others);
    return backup.toXml();
}

QString DockBackupWriter::write(const QDateTime &now) const {
    // Two switches within one second must not share a name: the second would replace the
    // first, which may be the only copy of a Dock the user arranged by hand.
    const QString first = m_folder + QStringLiteral("/dock-") + stamp(now);
    QString base = first;
    for (int n = 2;
         isTaken(base + QStringLiteral(".plist")) || isTaken(base + QStringLiteral(".json")); ++n) {
        base = first + QLatin1Char('-') + QString::number(n);
    }

    QString written;
    const QByteArray xml = contents(m_target.snapshot());
    if (!xml.isEmpty() && AtomicFile::writePrivate(base + QStringLiteral(".plist"), xml, nullptr)) {
        written = base + QStringLiteral(".plist");
    } else {
        const QString jsonPath = base + QStringLiteral(".json");
        if (AtomicFile::writePrivate(jsonPath, LibraryCodec::encode(m_target.readItems()),
                                     nullptr)) {
            written = jsonPath;
        }
    }
    return written;
}

void DockBackupWriter::prune(int keeping) const {
    const QFileInfoList backups = DockBackupList::newestFirst(m_folder);
    for (qsizetype i = keeping; i < backups.size(); ++i) {
        QFile::remove(backups.at(i).filePath());
    }
}

} // namespace moorvane
