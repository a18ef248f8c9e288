#pragma once

#include "ui/style/SystemFont.h"
#include "ui/style/ThemedColor.h"

#include <QLabel>

namespace moorvane {

// Plain text in one of the kit's text styles and colours (the secondary style, a red error),
// following the light or dark appearance while it is shown. Its text is never read as markup:
// a dock's or an application's name may hold anything.
class TintedLabel : public QLabel {
    Q_OBJECT

public:
    TintedLabel(const QString &text, TextStyle style, const ThemedColor &color,
                QWidget *parent = nullptr);

    ThemedColor color() const { return m_color; }
    void setColor(const ThemedColor &color);
    // The colour drawn now.
    QColor shownColor() const;

private:
    void applyColor();

    ThemedColor m_color;
};

} // namespace moorvane
