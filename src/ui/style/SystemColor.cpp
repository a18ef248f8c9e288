/*
 * Gives each system colour two fixed RGB values, one for the dark scheme and one for the light.
 * Any scheme other than dark gets the light value.
 */
#include "ui/style/SystemColor.h"

namespace moorvane {

QColor systemColor(SystemColor color, platform::ColorScheme scheme) {
    const bool dark = scheme == platform::ColorScheme::dark;
    switch (color) {
    case SystemColor::red:
        return dark ? QColor(0xFF, 0x45, 0x3A) : QColor(0xFF, 0x3B, 0x30);
    case SystemColor::orange:
        return dark ? QColor(0xFF, 0x9F, 0x0A) : QColor(0xFF, 0x95, 0x00);
    case SystemColor::yellow:
        return dark ? QColor(0xFF, 0xD6, 0x0A) : QColor(0xFF, 0xCC, 0x00);
    case SystemColor::green:
        return dark ? QColor(0x32, 0xD7, 0x4B) : QColor(0x28, 0xCD, 0x41);
    case SystemColor::teal:
        return dark ? QColor(0x40, 0xC8, 0xE0) : QColor(0x30, 0xB0, 0xC7);
    case SystemColor::blue:
        return dark ? QColor(0x0A, 0x84, 0xFF) : QColor(0x00, 0x7A, 0xFF);
    case SystemColor::indigo:
        return dark ? QColor(0x5E, 0x5C, 0xE6) : QColor(0x58, 0x56, 0xD6);
    case SystemColor::gray:
        return dark ? QColor(0x98, 0x98, 0x9D) : QColor(0x8E, 0x8E, 0x93);
    }
    // Reached only for a value outside the enum, giving a default-constructed, invalid QColor.
    return {};
}

} // namespace moorvane
