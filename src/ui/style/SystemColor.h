#pragma once

#include "platform/AccessibilitySettings.h"

#include <QColor>

namespace moorvane {

// The desktop-independent colours Moorvane names after the platform's system colours, each in
// its light and its dark form.
enum class SystemColor { red, orange, yellow, green, teal, blue, indigo, gray };

QColor systemColor(SystemColor color, platform::ColorScheme scheme);

} // namespace moorvane
