#pragma once

// The switches an automation asks for, run to their end, as the bus and the command line ask
// for them.

#include "core/switching/DockSwitcher.h"
#include "support/StoreRig.h"

namespace moorvane::testing {

struct SwitchingActions {
    DockSwitcher &switcher;
    SwitchRequest::Source source = SwitchRequest::Source::automation;

    SwitchOutcome useDock(const QUuid &id) {
        return switchNow(switcher, SwitchRequest::toDock(id, source));
    }
    SwitchOutcome useNextDock() { return switchNow(switcher, SwitchRequest::toNextDock(source)); }
    // None when a Focus ended with nothing to return to.
    std::optional<SwitchOutcome> focusChanged(const std::optional<QUuid> &dock) {
        const SwitchOutcome outcome = switchNow(switcher, SwitchRequest::focus(dock, source));
        if (!dock && outcome.kind() == SwitchOutcome::Kind::missing) {
            return std::nullopt;
        }
        return outcome;
    }
};

} // namespace moorvane::testing
