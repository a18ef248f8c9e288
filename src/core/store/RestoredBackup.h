#pragma once

#include "core/automation/DockEntity.h"

#include <QString>
#include <optional>

namespace moorvane {

// What restoring a backup of the Dock did.
struct RestoredBackup {
    // The backup's name, as the list shows it.
    QString name{};
    // The dock of the library whose layout the Dock shows now, recorded as the active dock;
    // none when no dock has it, and then no dock is active.
    std::optional<DockEntity> dock{};
    // What the check after the restart found: tiles that did not stay, or a Dock that did not
    // come back. Empty when the Dock kept everything.
    QString notice{};
    // False when the library could not save what the Dock shows now: then notice says so, and
    // dock is what the Dock shows but not what the saved library names.
    bool recorded = true;
};

} // namespace moorvane
