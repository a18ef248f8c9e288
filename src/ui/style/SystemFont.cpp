/*
 * Builds fonts from the application's font, resized in pixels. Sizes given for 13-pixel body text
 * scale with the desktop's own body size.
 */
#include "ui/style/SystemFont.h"

#include <QApplication>
#include <QFontInfo>
#include <cmath>

namespace moorvane {

namespace {

// The body text size the kit's sizes are given for.
constexpr qreal bodyPixels = 13;

// The desktop body size divided by 13. A 16-pixel desktop font gives 16/13 ≈ 1.23, so 13 points
// become 16 pixels. If the reported size is not positive, the scale stays 1.
qreal desktopScale() {
    const int desktopBody = QFontInfo(QApplication::font()).pixelSize();
    return desktopBody > 0 ? desktopBody / bodyPixels : 1.0;
}

} // namespace

QFont SystemFont::ofSize(qreal points, QFont::Weight weight) {
    QFont font = QApplication::font();
    // Rounded, then clamped to at least 1 pixel, because QFont does not accept a pixel size of 0
    // or less.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(points * desktopScale()))));
    font.setWeight(weight);
    return font;
}

QFont SystemFont::forStyle(TextStyle style) {
    return forStyle(style, style == TextStyle::headline ? QFont::DemiBold : QFont::Normal);
}

QFont SystemFont::forStyle(TextStyle style, QFont::Weight weight) {
    return ofSize(pointsOf(style), weight);
}

qreal SystemFont::pointsOf(TextStyle style) {
    switch (style) {
    case TextStyle::title3:
        return 15;
    case TextStyle::headline:
    case TextStyle::body:
        return 13;
    case TextStyle::callout:
        return 12;
    case TextStyle::subheadline:
        return 11;
    case TextStyle::footnote:
    case TextStyle::caption:
        return 10;
    }
    // Reached only for a value outside the enum, and falls back to the body size of 13.
    return bodyPixels;
}

} // namespace moorvane
