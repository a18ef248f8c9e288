#pragma once

#include "app/ConsoleStream.h"

#include <QJsonObject>

namespace moorvane {

class DockStore;

// What `moorvane status` reports: the live Dock's signature, the active dock and whether the
// Dock shows it. Built from a store, in this process or in the running application, and
// printed here either way, so both print the same.
class StatusReport {
public:
    static QJsonObject build(DockStore &store);
    static void print(const QJsonObject &report, bool asJson, ConsoleStream &out);
};

} // namespace moorvane
