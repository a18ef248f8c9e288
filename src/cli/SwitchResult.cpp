#include "cli/SwitchResult.h"

#include "cli/TerminalText.h"

namespace moorvane {

int SwitchResult::report(const SwitchOutcome &reply, const QString &dockName, ConsoleStream &out,
                         ConsoleStream &err) {
    switch (reply.kind()) {
    case SwitchOutcome::Kind::switched:
        out << "Switched to \u201C" << TerminalText::escaped(dockName) << "\u201D.\n";
        // The switch took; what the Dock did not keep of it is said after.
        if (!reply.message().isEmpty()) {
            out << TerminalText::escaped(reply.message()) << '\n';
        }
        return 0;
    case SwitchOutcome::Kind::alreadyActive:
        out << "\u201C" << TerminalText::escaped(dockName) << "\u201D is already on the Dock.\n";
        return 0;
    case SwitchOutcome::Kind::missing:
        err << "moorvane: " << reply.message() << '\n';
        return missingExitStatus;
    case SwitchOutcome::Kind::unrecorded:
        err << "moorvane: " << TerminalText::escaped(reply.message()) << '\n';
        return unrecordedExitStatus;
    case SwitchOutcome::Kind::busy:
    case SwitchOutcome::Kind::failed:
        break;
    }
    err << "moorvane: " << reply.message() << '\n';
    return failedExitStatus;
}

int SwitchResult::reportUnresolved(const DockReference::Resolution &resolution,
                                   ConsoleStream &err) {
    // The message quotes what was typed, which may hold a line break of its own.
    err << "moorvane: " << TerminalText::escaped(resolution.message) << '\n';
    return resolution.problem == DockReference::Resolution::Problem::unknown ? missingExitStatus
                                                                             : 1;
}

} // namespace moorvane
