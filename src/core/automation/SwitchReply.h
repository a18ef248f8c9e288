#pragma once

#include "core/automation/DockEntity.h"
#include "core/switching/DockSwitcherOutcome.h"

#include <QString>
#include <optional>

namespace moorvane {

// How a switch asked for by an automation ended, in the form every caller reports it: the bus
// answers with it, and the command line prints it, whether the running application or the
// command's own process made the switch.
struct SwitchReply {
    enum class Kind {
        // The dock was applied now.
        switched,
        // The Dock showed the dock already; nothing was written.
        alreadyActive,
        // No such dock, or no dock at all; nothing was done.
        missing,
        // The dock could not be applied.
        failed,
    };

    Kind kind = Kind::missing;
    // For missing and failed: the sentence the user reads. For switched: what the check after
    // the Dock's restart found, or empty.
    QString message;
    // The dock switched to, when there was one.
    std::optional<DockEntity> dock;

    // The reply for a switcher's outcome; the texts are the automation errors'.
    static SwitchReply from(const DockSwitcherOutcome &outcome,
                            const std::optional<DockEntity> &dock);
    static SwitchReply missing(const QString &message);

    // Whether the dock is on the Dock now.
    bool succeeded() const { return kind == Kind::switched || kind == Kind::alreadyActive; }

    bool operator==(const SwitchReply &) const = default;
};

} // namespace moorvane
