/*
 * Lists the backup files in a folder and checks whether each can be restored. newestFirst picks
 * out the regular files whose names DockBackupName accepts and orders them. entries builds one
 * DockBackup per file, with tile counts and a problem taken from read, and find looks names up in
 * that list. read loads a file within maximumSize and passes its bytes to check, which sends
 * JSON-named backups to checkJson and runs the property-list checks on everything else; a JSON
 * backup always carries a problem.
 */
#include "core/store/DockBackupList.h"

#include "core/store/DockBackupName.h"
#include "core/store/StoreMessages.h"
#include "files/BoundedFileRead.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <limits>

namespace moorvane {

namespace {

// Why the array under the key cannot be written back as the Dock's; empty when it can.
QString arrayProblem(const PlistNode &array, const QString &key, const QString &file) {
    // Checked in this order so the message names the first thing wrong: no list at all, then not
    // an array, then an element that is not a dictionary.
    if (array.isNull()) {
        return QStringLiteral("%1 has no %2 list")
            .arg(StoreMessages::quoted(file), StoreMessages::quoted(key));
    }
    if (!array.isArray()) {
        return QStringLiteral("%1 in %2 is not a list")
            .arg(StoreMessages::quoted(key), StoreMessages::quoted(file));
    }
    const QList<PlistNode> tiles = array.elements();
    if (!std::all_of(tiles.cbegin(), tiles.cend(),
                     [](const PlistNode &tile) { return tile.isDictionary(); })) {
        return QStringLiteral("%1 in %2 holds an entry that is not a tile")
            .arg(StoreMessages::quoted(key), StoreMessages::quoted(file));
    }
    return {};
}

// The applications side of the JSON form: only its length is shown.
DockBackupList::Contents checkJson(const QString &name, const QByteArray &bytes,
                                   qsizetype *applicationTiles) {
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray()) {
        return {
            {},
            {},
            QStringLiteral("%1 is not a list of docks' items").arg(StoreMessages::quoted(name))};
    }
    *applicationTiles = document.array().size();
    // A readable JSON backup still gets a problem: the count is set only for the list to show, and
    // no arrays come back to write.
    return {{},
            {},
            QStringLiteral("%1 keeps only the applications side, as Moorvane's own records, so it "
                           "cannot be put back as the Dock held it")
                .arg(StoreMessages::quoted(name))};
}

DockBackupList::Contents readJson(const DockBackup &backup, qsizetype *applicationTiles) {
    const BoundedFileRead::Result file =
        BoundedFileRead::read(backup.path, DockBackupList::maximumSize);
    // On a read failure the count stays as the caller set it, which is why entries starts it at
    // -1.
    if (!file.ok()) {
        return {{}, {}, file.problem(backup.name)};
    }
    return checkJson(backup.name, *file.bytes, applicationTiles);
}

} // namespace

DockBackupList::DockBackupList(const QString &folder)
    : m_folder(folder) {}

QFileInfoList DockBackupList::newestFirst(const QString &folder) {
    struct Listed {
        QFileInfo file;
        qint64 modified;
        QString stamp;
        int sequence;
    };
    QList<Listed> listed;
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden);
    for (const QFileInfo &file : files) {
        const std::optional<DockBackupName> name = DockBackupName::parse(file.fileName());
        // The name is checked first; links and anything but regular files are skipped even when
        // named as a backup, so they are neither listed nor pruned.
        if (!name || file.isSymLink() || !file.isFile()) {
            continue;
        }
        const QDateTime modified = file.lastModified();
        // A file whose modification time cannot be read gets the smallest value, so it sorts after
        // every dated one.
        listed.append(
            {file,
             modified.isValid() ? modified.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(),
             name->stamp, name->sequence});
    }
    // Descending by modification time, then stamp, then sequence. The stamp's fixed-width digits
    // make text order match time order, so with equal times "…Z-2.plist" (sequence 2) comes before
    // "…Z.plist" (sequence 1).
    std::sort(listed.begin(), listed.end(), [](const Listed &a, const Listed &b) {
        return std::tie(a.modified, a.stamp, a.sequence) >
               std::tie(b.modified, b.stamp, b.sequence);
    });
    QFileInfoList ordered;
    ordered.reserve(listed.size());
    for (const Listed &entry : std::as_const(listed)) {
        ordered.append(entry.file);
    }
    return ordered;
}

QList<DockBackup> DockBackupList::entries() const {
    QList<DockBackup> backups;
    const QFileInfoList files = newestFirst(m_folder);
    for (const QFileInfo &file : files) {
        // The name is used without a check because newestFirst keeps only names that parse.
        const std::optional<DockBackupName> name = DockBackupName::parse(file.fileName());
        DockBackup backup{file.fileName(), file.filePath(), name->time()};
        if (name->isPropertyList) {
            const Contents contents = read(backup);
            backup.problem = contents.problem;
            if (contents.problem.isEmpty()) {
                backup.applicationTiles = contents.persistentApps.node().size();
                backup.otherTiles = contents.persistentOthers.node().size();
            }
        } else {
            // Starting at -1 means a JSON file that cannot be read, or is not an array, leaves
            // applicationTiles empty rather than showing zero.
            qsizetype applicationTiles = -1;
            backup.problem = readJson(backup, &applicationTiles).problem;
            if (applicationTiles >= 0) {
                backup.applicationTiles = applicationTiles;
            }
        }
        backups.append(backup);
    }
    return backups;
}

DockBackupList::Found DockBackupList::find(const QString &name) const {
    const QList<DockBackup> backups = entries();
    // No listed backup can itself be named "latest", because parse requires the "dock-" form, so
    // this word never hides a real name.
    if (name == latest) {
        if (backups.isEmpty()) {
            return {std::nullopt, QStringLiteral("There is no backup of the Dock yet.")};
        }
        return {backups.first(), {}};
    }
    // Only a name the list shows: never a path, which could name any file.
    for (const DockBackup &backup : backups) {
        if (backup.name == name) {
            return {backup, {}};
        }
    }
    return {std::nullopt,
            QStringLiteral("There is no backup named %1. Use a name that \u201Cmoorvane "
                           "backups\u201D lists, or \u201Clatest\u201D.")
                .arg(StoreMessages::quoted(name))};
}

DockBackupList::Contents DockBackupList::read(const DockBackup &backup) {
    const std::optional<DockBackupName> name = DockBackupName::parse(backup.name);
    // A name that does not parse is read as a property list; only a parsed name ending in ".json"
    // goes to the JSON check.
    if (name && !name->isPropertyList) {
        qsizetype ignored = 0;
        return readJson(backup, &ignored);
    }
    const BoundedFileRead::Result file = BoundedFileRead::read(backup.path, maximumSize);
    if (!file.ok()) {
        return {{}, {}, file.problem(backup.name)};
    }
    return check(backup.name, *file.bytes);
}

DockBackupList::Contents DockBackupList::check(const QString &name, const QByteArray &bytes) {
    // check is public and can take bytes from any source, so the size is tested again here. The
    // text comes from a tooLarge result, so it matches what read() reports.
    if (bytes.size() > maximumSize) {
        return {
            {},
            {},
            BoundedFileRead::Result{BoundedFileRead::Status::tooLarge, {}, {}, maximumSize}.problem(
                name)};
    }
    if (const std::optional<DockBackupName> parsed = DockBackupName::parse(name);
        parsed && !parsed->isPropertyList) {
        qsizetype ignored = 0;
        return checkJson(name, bytes, &ignored);
    }
    PlistValue root = PlistValue::fromBytes(bytes);
    if (root.isNull()) {
        return {
            {}, {}, QStringLiteral("%1 is not a property list").arg(StoreMessages::quoted(name))};
    }
    // A valid property list whose root is an array or a plain value is refused here.
    if (!root.node().isDictionary()) {
        return {{},
                {},
                QStringLiteral("%1 does not hold the Dock's two tile lists")
                    .arg(StoreMessages::quoted(name))};
    }
    QStringList others;
    const QStringList keys = root.node().keys();
    for (const QString &key : keys) {
        // Every extra key is collected and quoted, so the message names all of them at once.
        if (key != itemsMember && key != othersMember) {
            others.append(StoreMessages::quoted(key));
        }
    }
    if (!others.isEmpty()) {
        return {{},
                {},
                QStringLiteral("%1 holds more than the Dock's two tile lists (%2)")
                    .arg(StoreMessages::quoted(name), others.join(QStringLiteral(", ")))};
    }
    // The items list is checked before the others list, so a backup wrong on both sides reports
    // only the items problem.
    for (const QString &key : {itemsMember, othersMember}) {
        if (const QString problem = arrayProblem(root.node().member(key), key, name);
            !problem.isEmpty()) {
            return {{}, {}, problem};
        }
    }
    return {root.node().member(itemsMember).copy(), root.node().member(othersMember).copy(), {}};
}

} // namespace moorvane
