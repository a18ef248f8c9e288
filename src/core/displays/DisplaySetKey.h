#pragma once

#include "core/displays/DisplayIdentity.h"

#include <QList>
#include <QString>

namespace moorvane {

// A set of connected displays as one string, whatever order the system lists them in.
class DisplaySetKey {
public:
    // The displays' keys in ascending order, joined with "|"; empty for no displays. Two
    // identical monitors appear twice, so they differ from one of them alone.
    static QString make(const QList<DisplayIdentity> &displays);
    // The displays' names in ascending order, joined with " + "; "No display" for none.
    static QString readableName(const QList<DisplayIdentity> &displays);
};

} // namespace moorvane
