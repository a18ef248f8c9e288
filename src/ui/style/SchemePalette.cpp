/*
 * Builds a QPalette for one colour scheme from MoorvaneStyle's colours so Qt's standard widgets
 * match the kit. Active and Inactive get the same full set of roles, Disabled gets the fills plus
 * one dimmed text colour, and the remaining roles are set for every group at once. See-through kit
 * colours are first flattened over the window fill by over(); the desktop palette contributes only
 * its highlight.
 */
#include "ui/style/SchemePalette.h"

#include "ui/style/MoorvaneStyle.h"
#include "ui/style/SystemColor.h"

namespace moorvane {

namespace {

// A see-through colour as it shows over an opaque one: Qt's widgets draw text opaque.
QColor over(const QColor &top, const QColor &bottom) {
    // Per-channel compositing by the top's alpha; e.g. white at 0.6 over black gives 0.6 in each
    // channel. The result is opaque and the bottom's alpha is ignored.
    const float alpha = top.alphaF();
    const auto mix = [alpha](float upper, float lower) {
        return upper * alpha + lower * (1 - alpha);
    };
    return QColor::fromRgbF(mix(top.redF(), bottom.redF()), mix(top.greenF(), bottom.greenF()),
                            mix(top.blueF(), bottom.blueF()));
}

} // namespace

QPalette SchemePalette::make(platform::ColorScheme scheme, const QPalette &desktop) {
    const bool dark = scheme == platform::ColorScheme::dark;
    const QColor window = MoorvaneStyle::windowFill(scheme);
    const QColor base = dark ? QColor(0x2A, 0x2A, 0x2C) : QColor(Qt::white);
    const QColor button = dark ? QColor(0x3A, 0x3A, 0x3C) : QColor(Qt::white);
    // Flattened over the window fill, so these are exact there and only close on the base and
    // button fills.
    const QColor text = over(MoorvaneStyle::primary(scheme), window);
    const QColor quiet = over(MoorvaneStyle::secondary(scheme), window);
    // Well below the primary colour: plainly dimmer than enabled text, still readable on a button
    // (at 0.3 a disabled button's words all but vanished in the dark appearance).
    const QColor disabled =
        over(MoorvaneStyle::withOpacity(MoorvaneStyle::primary(scheme), 0.6), window);

    // This constructor derives every role from the button and window colours; the loops below
    // overwrite the roles the kit sets itself.
    QPalette palette(button, window);
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, window);
        palette.setColor(group, QPalette::WindowText, text);
        palette.setColor(group, QPalette::Base, base);
        palette.setColor(group, QPalette::AlternateBase,
                         dark ? QColor(0x32, 0x32, 0x34) : QColor(0xF2, 0xF2, 0xF2));
        palette.setColor(group, QPalette::Text, text);
        palette.setColor(group, QPalette::Button, button);
        palette.setColor(group, QPalette::ButtonText, text);
        palette.setColor(group, QPalette::PlaceholderText, quiet);
        palette.setColor(group, QPalette::ToolTipBase, dark ? QColor(0x3A, 0x3A, 0x3C) : base);
        palette.setColor(group, QPalette::ToolTipText, text);
        // Taken group by group, so the desktop's accent keeps any difference between active and
        // inactive windows.
        palette.setColor(group, QPalette::Highlight, desktop.color(group, QPalette::Highlight));
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    palette.setColor(QPalette::Disabled, QPalette::Window, window);
    palette.setColor(QPalette::Disabled, QPalette::Base, base);
    palette.setColor(QPalette::Disabled, QPalette::Button, button);
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
        palette.setColor(QPalette::Disabled, role, disabled);
    }
    // A disabled selection uses the quieter secondary colour.
    palette.setColor(QPalette::Disabled, QPalette::Highlight, quiet);
    // With no group given, each of these calls sets the role in every group, Disabled included.
    palette.setColor(QPalette::Link, systemColor(SystemColor::blue, scheme));
    palette.setColor(QPalette::LinkVisited, systemColor(SystemColor::indigo, scheme));
    palette.setColor(QPalette::BrightText, systemColor(SystemColor::red, scheme));
    palette.setColor(QPalette::Light, dark ? QColor(0x4A, 0x4A, 0x4C) : QColor(Qt::white));
    palette.setColor(QPalette::Midlight,
                     dark ? QColor(0x3A, 0x3A, 0x3C) : QColor(0xEE, 0xEE, 0xEE));
    palette.setColor(QPalette::Mid, dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(0xC8, 0xC8, 0xC8));
    palette.setColor(QPalette::Dark, dark ? QColor(0x14, 0x14, 0x16) : QColor(0xA0, 0xA0, 0xA0));
    palette.setColor(QPalette::Shadow, Qt::black);
    return palette;
}

} // namespace moorvane
