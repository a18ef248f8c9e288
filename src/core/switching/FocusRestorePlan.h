#pragma once

#include <QUuid>
#include <optional>

namespace moorvane::FocusRestorePlan {

// The dock to return to when a Focus that brings `focusDock` ends. A target already recorded
// stays, so a second Focus turning on before the first one ends still returns to the dock from
// before the first. Otherwise it is the active dock, unless there is none or it is the Focus's
// own dock: then there is nothing to return to.
std::optional<QUuid> restoreTarget(const std::optional<QUuid> &current,
                                   const std::optional<QUuid> &active, const QUuid &focusDock);

} // namespace moorvane::FocusRestorePlan
