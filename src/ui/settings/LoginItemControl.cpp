/*
 * Each accessor falls back to the unknown state when its hook is empty, and unwired fills every
 * hook with that same fallback.
 */
#include "ui/settings/LoginItemControl.h"

namespace moorvane {

QString LoginItemControl::currentDescription() const {
    return statusDescription ? statusDescription() : unknownStatusText();
}

std::optional<QString> LoginItemControl::enable(bool enabled) const {
    // An empty setEnabled reports the unknown-status sentence as the refusal reason, so callers
    // show it instead of treating the change as made.
    return setEnabled ? setEnabled(enabled) : std::optional<QString>(unknownStatusText());
}

LoginItemControl LoginItemControl::unwired() {
    return {.status = [] { return LoginItemStatus::unknown; },
            .statusDescription = [] { return unknownStatusText(); },
            .setEnabled = [](bool) { return std::optional<QString>(unknownStatusText()); },
            .openLoginItems = [] {}};
}

QString LoginItemControl::unknownStatusText() {
    return QStringLiteral("Login status is not known.");
}

} // namespace moorvane
