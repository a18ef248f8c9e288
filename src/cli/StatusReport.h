#pragma once

#include "cli/ConsoleStream.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace moorvane {

// Prints what `moorvane status` reports (DockReports::status) for people or as JSON.
class StatusReport {
public:
    // liveDockName names the saved dock the live Dock shows (DockReports::liveDockName): people
    // read that, while JSON keeps the live Dock's signature.
    static void print(const QJsonObject &report, const std::optional<QString> &liveDockName,
                      bool asJson, ConsoleStream &out);
};

} // namespace moorvane
