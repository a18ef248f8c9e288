#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace moorvane {

// One backup of the Dock in the backups folder, as the list shows it.
struct DockBackup {
    // The file's name: what the list shows and what restoring takes.
    QString name{};
    QString path{};
    // When it was written, from its name, in UTC.
    QDateTime time{};
    // The tiles on each side; none when the file does not say (the JSON form keeps the
    // applications side only) or cannot be read.
    std::optional<qsizetype> applicationTiles{};
    std::optional<qsizetype> otherTiles{};
    // Why it cannot be restored, for the user; empty when it can.
    QString problem{};
};

} // namespace moorvane
