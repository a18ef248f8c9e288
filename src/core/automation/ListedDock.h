#pragma once

#include "core/model/DockItem.h"
#include "core/model/ProfileColor.h"

#include <QList>
#include <QString>
#include <QUuid>

namespace moorvane {

// One line of what `moorvane list` reports: a dock, whether it is the active one, and those of
// its applications that cannot be found. Kept as records so that the list printed for people
// needs no JSON built; DockReports turns them into JSON for `--json` and the bus.
struct ListedDock {
    QUuid id;
    QString name;
    ProfileColor color;
    bool active = false;
    QList<DockItem> missingApplications;
};

} // namespace moorvane
