#pragma once

#include "core/automation/DockEntity.h"
#include "core/model/DockProfile.h"

namespace moorvane {

// A dock just made of what the Dock shows, as the command line reports it.
struct CapturedDock {
    DockEntity dock;
    qsizetype tileCount = 0;

    static CapturedDock from(const DockProfile &profile) {
        return {DockEntity::from(profile),
                profile.items.size() + profile.otherItems.value_or(QList<DockOtherItem>{}).size()};
    }

    bool operator==(const CapturedDock &) const = default;
};

} // namespace moorvane
