#pragma once

#include "cli/ConsoleStream.h"
#include "core/automation/ListedDock.h"

#include <QList>

namespace moorvane {

// Prints what `moorvane list` reports (DockReports::list) for people or as JSON.
class DockListReport {
public:
    static void print(const QList<ListedDock> &docks, bool asJson, ConsoleStream &out);
};

} // namespace moorvane
