#pragma once

#include "cli/ConsoleStream.h"

#include <QJsonObject>

namespace moorvane {

// Prints what `moorvane status` reports (DockReports::status) for people or as JSON.
class StatusReport {
public:
    static void print(const QJsonObject &report, bool asJson, ConsoleStream &out);
};

} // namespace moorvane
