#pragma once

#include "cli/ConsoleStream.h"
#include "core/store/DockBackup.h"

#include <QJsonArray>
#include <QList>

namespace moorvane {

// What `moorvane backups` prints: one line per backup, newest first, or one JSON array.
class BackupListReport {
public:
    // Members of each JSON object; "applications" and "others" are null when the backup does
    // not say, and "problem" is there only when "restorable" is false.
    static inline const QString nameKey = QStringLiteral("name");
    static inline const QString timeKey = QStringLiteral("time");
    static inline const QString applicationsKey = QStringLiteral("applications");
    static inline const QString othersKey = QStringLiteral("others");
    static inline const QString restorableKey = QStringLiteral("restorable");
    static inline const QString problemKey = QStringLiteral("problem");

    static QJsonArray json(const QList<DockBackup> &backups);
    static void print(const QList<DockBackup> &backups, bool asJson, ConsoleStream &out);
};

} // namespace moorvane
