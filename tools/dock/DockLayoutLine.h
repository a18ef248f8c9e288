#pragma once

#include "dock/StandInLayout.h"

#include <QString>

namespace moorvane::standin {

// The layout the stand-in Dock shows, as one line of text for a terminal without a display:
//   Dock at bottom, tile size 52, magnified to 72, always shown: Files, Terminal, [spacer] |
//   Downloads (folder), Debian (link)
// Labels are escaped, so that no label can break the line or drive the terminal.
class DockLayoutLine {
public:
    static QString of(const StandInLayout &layout);
};

} // namespace moorvane::standin
