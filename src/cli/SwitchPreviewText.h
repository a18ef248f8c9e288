#pragma once

#include "cli/ConsoleStream.h"

#include <QJsonObject>

namespace moorvane {

// Prints a switch preview (SwitchPreviewJson's object) for people, or as the JSON itself.
class SwitchPreviewText {
public:
    static void print(const QJsonObject &report, bool asJson, ConsoleStream &out);
};

} // namespace moorvane
