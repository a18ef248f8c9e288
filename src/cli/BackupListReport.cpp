/*
 * Turns a list of backups into either one compact JSON array or one text line per backup. Both
 * forms read the same DockBackup fields: tile counts that are absent become null in JSON and are
 * left out of the text, and a non-empty problem marks a backup as not restorable in both.
 */
#include "cli/BackupListReport.h"

#include "cli/TerminalText.h"
#include "core/json/LibraryCodec.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace moorvane {

namespace {

// Absent counts become JSON null rather than zero, so a reader can tell an unknown count from an
// empty one.
QJsonValue count(const std::optional<qsizetype> &tiles) {
    return tiles ? QJsonValue(static_cast<qint64>(*tiles)) : QJsonValue(QJsonValue::Null);
}

// Singular only for exactly one: 1 gives "1 other tile", while 0 and 3 give "0 other tiles" and "3
// other tiles".
QString counted(qsizetype number, const QString &one, const QString &many) {
    return QString::number(number) + QLatin1Char(' ') + (number == 1 ? one : many);
}

} // namespace

QJsonArray BackupListReport::json(const QList<DockBackup> &backups) {
    QJsonArray report;
    for (const DockBackup &backup : backups) {
        QJsonObject entry{{nameKey, backup.name},
                          {timeKey, LibraryCodec::formatDate(backup.time)},
                          {applicationsKey, count(backup.applicationTiles)},
                          {othersKey, count(backup.otherTiles)},
                          {restorableKey, backup.problem.isEmpty()}};
        if (!backup.problem.isEmpty()) {
            entry.insert(problemKey, backup.problem);
        }
        report.append(entry);
    }
    return report;
}

void BackupListReport::print(const QList<DockBackup> &backups, bool asJson, ConsoleStream &out) {
    if (asJson) {
        // The whole array goes on one line, so a script can read it as a single record.
        out << QJsonDocument(json(backups)).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    if (backups.isEmpty()) {
        out << "No backups of the Dock yet.\n";
        return;
    }
    for (const DockBackup &backup : backups) {
        QStringList parts;
        if (backup.applicationTiles) {
            parts.append(counted(*backup.applicationTiles, QStringLiteral("application tile"),
                                 QStringLiteral("application tiles")));
        }
        if (backup.otherTiles) {
            parts.append(counted(*backup.otherTiles, QStringLiteral("other tile"),
                                 QStringLiteral("other tiles")));
        }
        QString line = TerminalText::escaped(backup.name) + QStringLiteral("  ") +
                       backup.time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss 'UTC'"));
        // With neither count known, the line ends after the time.
        if (!parts.isEmpty()) {
            line += QStringLiteral("  ") + parts.join(QStringLiteral(", "));
        }
        if (!backup.problem.isEmpty()) {
            line += QStringLiteral("  (cannot be restored: ") +
                    TerminalText::escaped(backup.problem) + QLatin1Char(')');
        }
        out << line << '\n';
    }
}

} // namespace moorvane
