#pragma once

#include <QIcon>

namespace moorvane {

// The symbols Moorvane draws itself for application tiles.
class AppSymbols {
public:
    // A question mark in the outline of an application icon: the application cannot be found.
    static QIcon missingApplication();
    // The open box of a space character: a spacer tile.
    static QIcon spacer();
};

} // namespace moorvane
