#pragma once

#include "cli/ConsoleStream.h"
#include "core/automation/DockReference.h"
#include "core/switching/SwitchOutcome.h"

namespace moorvane {

// How a switch from the command line ends, whether the running application or this process
// made it: one line, and an exit status a script can tell apart.
class SwitchResult {
public:
    // 0 when the dock is on the Dock, switched now or already; 1 for refused input.
    static constexpr int missingExitStatus = 3;
    static constexpr int failedExitStatus = 4;
    // The Dock changed, but the library could not record it.
    static constexpr int unrecordedExitStatus = 5;

    static int report(const SwitchOutcome &reply, const QString &dockName, ConsoleStream &out,
                      ConsoleStream &err);
    // A dock the command line could not name: missing, or refused when several share the name
    // (it is never guessed at).
    static int reportUnresolved(const DockReference::Resolution &resolution, ConsoleStream &err);
};

} // namespace moorvane
