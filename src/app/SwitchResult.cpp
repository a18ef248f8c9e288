/*
 * Turns the outcome of a dock switch into console text and an exit status. The switch may have run
 * in this process (a DockSwitcherOutcome) or in the running application (an automation reply).
 * Success prints to out and returns 0, telling a real switch apart from a dock already shown.
 * Failure prints to err and returns missingExitStatus when the dock was not found, and
 * failedExitStatus otherwise.
 */
#include "app/SwitchResult.h"

#include "app/AutomationBus.h"
#include "core/automation/DockIntents.h"

namespace moorvane {

namespace {

int reportSuccess(bool switched, const QString &dockName, ConsoleStream &out) {
    if (switched) {
        out << "Switched to \u201C" << dockName << "\u201D.\n";
    } else {
        out << "\u201C" << dockName << "\u201D is already on the Dock.\n";
    }
    return 0;
}

} // namespace

int SwitchResult::report(const DockSwitcherOutcome &outcome, const QString &dockName,
                         ConsoleStream &out, ConsoleStream &err) {
    // errorFor yields an error only for a failing outcome; when there is none, the only thing left
    // to decide is whether a switch happened.
    if (const std::optional<DockIntentError> error = DockIntents::errorFor(outcome)) {
        err << "moorvane: " << error->text() << '\n';
        return error->kind() == DockIntentError::Kind::missing ? missingExitStatus
                                                               : failedExitStatus;
    }
    return reportSuccess(outcome.kind() == DockSwitcherOutcome::Kind::switched, dockName, out);
}

int SwitchResult::report(const AutomationClient::Reply &reply, const QString &dockName,
                         ConsoleStream &out, ConsoleStream &err) {
    if (reply.answered()) {
        // Any answered reply is a success. Its first value equals switchedOutcome only when a
        // switch happened; otherwise the dock was already on the Dock.
        return reportSuccess(reply.text(0) == AutomationBus::switchedOutcome, dockName, out);
    }
    err << "moorvane: " << reply.message << '\n';
    return reply.errorName == AutomationBus::missingError ? missingExitStatus : failedExitStatus;
}

int SwitchResult::reportMissing(const QString &message, ConsoleStream &err) {
    err << "moorvane: " << message << '\n';
    return missingExitStatus;
}

int SwitchResult::reportUnresolved(const DockReference::Resolution &resolution,
                                   ConsoleStream &err) {
    // Only an unknown reference maps to missingExitStatus; every other problem exits with 1.
    if (resolution.problem == DockReference::Resolution::Problem::unknown) {
        return reportMissing(resolution.message, err);
    }
    err << "moorvane: " << resolution.message << '\n';
    return 1;
}

} // namespace moorvane
