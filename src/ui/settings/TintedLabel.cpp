/*
 * Shows plain text in a system text style, painted in a themed colour that is resolved again
 * whenever the style environment changes.
 */
#include "ui/settings/TintedLabel.h"

#include "ui/style/StyleEnvironment.h"

namespace moorvane {

TintedLabel::TintedLabel(const QString &text, TextStyle style, const ThemedColor &color,
                         QWidget *parent)
    : QLabel(parent)
    , m_color(color) {
    // PlainText shows characters that look like markup in a name as typed.
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(SystemFont::forStyle(style));
    applyColor();
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            &TintedLabel::applyColor);
}

void TintedLabel::setColor(const ThemedColor &color) {
    m_color = color;
    applyColor();
}

QColor TintedLabel::shownColor() const {
    return palette().color(QPalette::WindowText);
}

// Copies the palette and replaces only WindowText, so other roles stay as they were; shownColor()
// reads this same role back.
void TintedLabel::applyColor() {
    QPalette own = palette();
    own.setColor(QPalette::WindowText, m_color.resolved());
    setPalette(own);
}

} // namespace moorvane
