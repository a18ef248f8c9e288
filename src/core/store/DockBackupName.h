#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace moorvane {

// The name of one of Moorvane's backups of the Dock: "dock-2026-12-14T11-45-17Z.plist", or
// "…Z-2.plist" for the second of that second, or ".json" for the fallback form.
struct DockBackupName {
    // "2026-12-14T11-45-17Z".
    QString stamp;
    // 1 for the first backup of its second.
    int sequence = 1;
    bool isPropertyList = false;

    // None for any other name.
    static std::optional<DockBackupName> parse(const QString &fileName);
    // The moment the stamp names, in UTC; invalid for a stamp that names no real moment.
    QDateTime time() const;
};

} // namespace moorvane
