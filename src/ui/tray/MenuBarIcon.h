#pragma once

#include <QIcon>

namespace moorvane {

// The tray item's glyph: a Dock shelf holding three tiles. Drawn dark with a light rim, so it
// reads on light and dark panels alike, and handed over as a mask where the desktop tints
// its tray icons itself.
class MenuBarIcon {
public:
    static QIcon icon();
};

} // namespace moorvane
