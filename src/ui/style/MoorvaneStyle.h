#pragma once

#include "platform/AccessibilitySettings.h"
#include "ui/style/Motion.h"

#include <QColor>
#include <QString>

namespace moorvane::MoorvaneStyle {

using platform::ColorScheme;

// The named animations. The springs are critically damped; each is made once, on first use.
const Motion &defaultSpring();    // response 0.35 s
const Motion &pressSpring();      // response 0.22 s
const Motion &iconChromeSpring(); // response 0.3 s
const Motion &errorEnter();       // ease-out, 0.3 s
const Motion &errorExit();        // ease-out, 0.15 s
const Motion &chromeFade();       // ease-out, 0.15 s

// The platform's semantic colours: text and symbols in the primary and secondary styles, and
// the desktop's accent colour (the palette's highlight).
QColor primary(ColorScheme scheme);
QColor secondary(ColorScheme scheme);
QColor red(ColorScheme scheme);
QColor accent();

// A colour at an opacity: its own alpha multiplied by `opacity`.
QColor withOpacity(QColor color, qreal opacity);

// The appearance-dependent colours of Moorvane's windows.
QColor shelfFill(ColorScheme scheme);
QColor shelfStroke(ColorScheme scheme);
QColor windowFill(ColorScheme scheme);
QColor statusNeutralFill(ColorScheme scheme);
QColor statusDirtyForeground(ColorScheme scheme);
QColor statusCurrentForeground(ColorScheme scheme);
QColor statusTint(const QColor &color, ColorScheme scheme);
QColor errorFill(ColorScheme scheme);

// The left inset of the editor window's content, in points.
inline constexpr int contentLeading = 20;

// Has the user's screen reader speak `text`, without moving the focus.
void announce(const QString &text);

} // namespace moorvane::MoorvaneStyle
