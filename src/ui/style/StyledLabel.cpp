/*
 * A plain-text QLabel whose text colour, when a tint is given, is resolved again from the
 * ThemedColor each time StyleEnvironment reports a change. Without a tint it keeps its inherited
 * palette and does not listen.
 */
#include "ui/style/StyledLabel.h"

#include "ui/style/StyleEnvironment.h"

namespace moorvane {

StyledLabel::StyledLabel(const QString &text, TextStyle style,
                         const std::optional<ThemedColor> &tint, QWidget *parent)
    : StyledLabel(text, SystemFont::forStyle(style), tint, parent) {}

StyledLabel::StyledLabel(const QString &text, const QFont &font,
                         const std::optional<ThemedColor> &tint, QWidget *parent)
    : QLabel(parent)
    , m_tint(tint) {
    // Plain text, so markup in the given string is shown as written.
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(font);
    if (m_tint) {
        connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
                &StyledLabel::followAppearance);
        followAppearance();
    }
}

QColor StyledLabel::textColor() const {
    return palette().color(QPalette::WindowText);
}

void StyledLabel::followAppearance() {
    QPalette colours = palette();
    const QColor colour = m_tint->resolved();
    // Active and Inactive only, so the Disabled group keeps its own dimmed text colour.
    colours.setColor(QPalette::Active, QPalette::WindowText, colour);
    colours.setColor(QPalette::Inactive, QPalette::WindowText, colour);
    setPalette(colours);
}

} // namespace moorvane
