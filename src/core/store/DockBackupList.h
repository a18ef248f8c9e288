#pragma once

#include "core/store/DockBackup.h"
#include "plist/PlistValue.h"

#include <QFileInfoList>
#include <QList>
#include <QString>

namespace moorvane {

// The backups of the Dock that DockBackupWriter left in the backups folder, and what restoring
// one may put back. Only regular files named as backups count, as when they are pruned.
class DockBackupList {
public:
    // What restoring takes for the newest backup.
    static inline const QString latest = QStringLiteral("latest");
    // A backup file's two members: the names the Dock's preferences give its tile arrays.
    static inline const QString itemsMember = QStringLiteral("persistent-apps");
    static inline const QString othersMember = QStringLiteral("persistent-others");
    // A backup is never larger than the Dock's preferences may be.
    static constexpr qint64 maximumSize = 64 * 1024 * 1024;

    // The two arrays of a backup that may be written back, or why not.
    struct Contents {
        PlistValue persistentApps{};
        PlistValue persistentOthers{};
        // Empty when the arrays may be written back.
        QString problem{};
    };

    explicit DockBackupList(const QString &folder);

    // Moorvane's own backup files in the folder, newest first; within one clock tick the name
    // says which came later. Whatever else the user keeps there (a folder of their own, a
    // link to their files) is left out, so it is neither listed nor pruned.
    static QFileInfoList newestFirst(const QString &folder);

    // Newest first, in the order pruning keeps them. A backup that cannot be restored is
    // listed with its problem.
    QList<DockBackup> entries() const;
    // The backup a name from the list stands for ("latest" the newest); none, with the
    // sentence for the user, for any other text, a path included.
    struct Found {
        std::optional<DockBackup> backup{};
        QString refusal{};
    };
    Found find(const QString &name) const;

    // A backup may be written back when it is an XML or binary property list holding one
    // dictionary with exactly the members "persistent-apps" and "persistent-others", each an
    // array of dictionaries (tiles): what DockBackupWriter writes.
    static Contents read(const DockBackup &backup);
    // The same checks on a backup's bytes, named as the backup is: what read() does once the
    // file is read within maximumSize.
    static Contents check(const QString &name, const QByteArray &bytes);

private:
    QString m_folder;
};

} // namespace moorvane
