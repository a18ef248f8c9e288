#pragma once

#include "cli/ConsoleStream.h"

#include <QJsonArray>

namespace moorvane {

// Prints what `moorvane list` reports (DockReports::list) for people or as JSON.
class DockListReport {
public:
    static void print(const QJsonArray &report, bool asJson, ConsoleStream &out);
};

} // namespace moorvane
