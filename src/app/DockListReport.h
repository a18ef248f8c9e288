#pragma once

#include "app/ConsoleStream.h"

#include <QJsonArray>

namespace moorvane {

struct DockLibrary;

// What `moorvane list` reports: the docks in library order with their colours, the active one
// marked. Built in this process or in the running application, printed here either way.
class DockListReport {
public:
    static QJsonArray build(const DockLibrary &library);
    static void print(const QJsonArray &report, bool asJson, ConsoleStream &out);
};

} // namespace moorvane
