/*
 * A flat, fixed-size tool button showing the red minus-circle symbol, with help text and an
 * accessible name from the caller. It takes keyboard focus from both Tab and clicks.
 */
#include "ui/settings/RemoveRowButton.h"

#include "ui/style/SymbolIcon.h"

namespace moorvane {

RemoveRowButton::RemoveRowButton(const QString &help, const QString &accessibleName,
                                 QWidget *parent)
    : QToolButton(parent) {
    setAutoRaise(true);
    setFixedSize(side, side);
    setIcon(
        SymbolIcon::icon(Symbol::minusCircle, {.color = ThemedColor::system(SystemColor::red)}));
    setIconSize(QSize(SymbolIcon::sideFor(13), SymbolIcon::sideFor(13)));
    setToolTip(help);
    setAccessibleName(accessibleName);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::ArrowCursor);
}

} // namespace moorvane
