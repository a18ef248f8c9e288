#pragma once

#include "platform/AccessibilitySettings.h"

#include <QPalette>

namespace moorvane {

// A whole application palette for one appearance, in the kit's colours, for desktops whose Qt
// theme does not follow their own dark mode: Qt's own widgets then match the kit's.
class SchemePalette {
public:
    // Keeps the desktop's accent (the highlight of `desktop`).
    static QPalette make(platform::ColorScheme scheme, const QPalette &desktop);
};

} // namespace moorvane
