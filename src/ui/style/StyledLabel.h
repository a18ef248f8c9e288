#pragma once

#include "ui/style/SystemFont.h"
#include "ui/style/ThemedColor.h"

#include <QLabel>
#include <optional>

namespace moorvane {

// Plain text in one of the kit's text styles, optionally in a themed colour (the secondary
// style, a system red) that follows the light and dark appearance. The text is never read as
// markup: what the user typed shows as typed.
class StyledLabel final : public QLabel {
    Q_OBJECT

public:
    StyledLabel(const QString &text, const QFont &font,
                const std::optional<ThemedColor> &tint = std::nullopt, QWidget *parent = nullptr);
    StyledLabel(const QString &text, TextStyle style,
                const std::optional<ThemedColor> &tint = std::nullopt, QWidget *parent = nullptr);

    // The colour the text is drawn in now.
    QColor textColor() const;

private:
    void followAppearance();

    std::optional<ThemedColor> m_tint;
};

} // namespace moorvane
