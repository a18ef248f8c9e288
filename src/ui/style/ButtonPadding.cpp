/*
 * Widens a push button so its title keeps the kit's padding plus the style's frame width on both
 * sides.
 */
#include "ui/style/ButtonPadding.h"

#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace moorvane {

void ButtonPadding::apply(QPushButton &button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    const int frame = button.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    const int words = button.fontMetrics().horizontalAdvance(button.text());
    // For example, a title 80 wide with a frame of 2 needs at least 80 + 2 * (12 + 2) = 108.
    button.setMinimumWidth(words + 2 * (horizontal + frame));
}

} // namespace moorvane
