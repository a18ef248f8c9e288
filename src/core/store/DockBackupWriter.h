#pragma once

#include "core/dock/DockTarget.h"

#include <QDateTime>
#include <QString>

namespace moorvane {

// Copies of the live Dock, written before every change to it, so that a layout the user
// built by hand can always be found again, listed and restored (DockBackupList).
class DockBackupWriter {
public:
    static constexpr int keptBackups = 10;

    DockBackupWriter(const DockTarget &target, const QString &backupsFolder);

    // Writes backups/dock-STAMP.plist (an XML property list holding the dock's snapshot: its
    // two tile arrays exactly as stored) or, when that cannot be written, backups/dock-STAMP.json
    // (the applications side as library records), with "-2", "-3", … after the stamp when that
    // second has a backup already. Older backups stay until prune(). Returns the path
    // written, or an empty string when no backup could be written: then the Dock must not
    // be changed.
    QString write(const QDateTime &now) const;

    // Deletes the backups after the `keeping` newest by modification time (then by name);
    // backups whose time cannot be read count as the oldest. Only regular files named as
    // backups count: nothing else in the folder is touched, and no link is followed.
    void prune(int keeping) const;

    // What the backup of this snapshot holds: an XML property list of its two tile arrays
    // exactly as stored. Empty when the snapshot cannot be written as one.
    static QByteArray contents(const DockTarget::Snapshot &snapshot);

    // "2026-12-14T11-45-17Z": an internet date-time in UTC with ":" replaced by "-".
    static QString stamp(const QDateTime &now);

private:
    const DockTarget &m_target;
    QString m_folder;
};

} // namespace moorvane
