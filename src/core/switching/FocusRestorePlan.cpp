/*
 * Picks the dock a Focus returns to: a recorded target always wins, else the active dock, unless
 * there is none or it is the Focus's own.
 */
#include "core/switching/FocusRestorePlan.h"

namespace moorvane::FocusRestorePlan {

std::optional<QUuid> restoreTarget(const std::optional<QUuid> &current,
                                   const std::optional<QUuid> &active, const QUuid &focusDock) {
    if (current) {
        return current;
    }
    if (!active || *active == focusDock) {
        return std::nullopt;
    }
    return active;
}

} // namespace moorvane::FocusRestorePlan
