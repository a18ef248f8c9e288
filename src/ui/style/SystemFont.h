#pragma once

#include <QFont>

namespace moorvane {

// The platform's text styles, by their sizes in points at the desktop's usual font size.
enum class TextStyle { title3, headline, body, callout, subheadline, footnote, caption };

// The desktop's font at the kit's sizes. Sizes are the platform's own in points (device-
// independent pixels), scaled by how much larger or smaller than 13 pixels the desktop's own
// body text is, so that a user who asked for larger text gets it here too.
class SystemFont {
public:
    static QFont ofSize(qreal points, QFont::Weight weight = QFont::Normal);
    // The style's size; the headline style is semibold unless told otherwise.
    static QFont forStyle(TextStyle style);
    static QFont forStyle(TextStyle style, QFont::Weight weight);
    static qreal pointsOf(TextStyle style);
};

} // namespace moorvane
