/*
 * Switches to the next dock in the list. Run here, it uses a switcher over the opened store; run
 * remotely, it asks the application. Both paths report the outcome through SwitchResult.
 */
#include "app/NextCommand.h"

#include "app/AppServices.h"
#include "app/SwitchResult.h"
#include "core/switching/DockSwitcher.h"

namespace moorvane {

QString NextCommand::summary() const {
    return QStringLiteral("Switch the Dock to the next dock in the list.");
}

void NextCommand::describe(QCommandLineParser &) const {}

int NextCommand::execute(const QCommandLineParser &, AppServices &services, ConsoleStream &out,
                         ConsoleStream &err) {
    DockStore &store = services.store();
    passOnEarlierMessage(store, err);
    DockSwitcher switcher(store, nullptr);
    // nextDock gives none when there is no dock to move to, and that case is reported with the
    // no-dock message as a missing dock.
    const std::optional<DockProfile> next = switcher.nextDock();
    if (!next) {
        return SwitchResult::reportMissing(DockSwitcherOutcome::noDockMessage, err);
    }
    return SwitchResult::report(switcher.switchTo(next->id), next->name, out, err);
}

int NextCommand::executeRemotely(const QCommandLineParser &, AutomationClient &client,
                                 ConsoleStream &out, ConsoleStream &err) {
    const AutomationClient::Reply reply = client.nextDock();
    if (!reply.reached()) {
        return notAnswered;
    }
    // The reply's text at index 2 takes the place that the dock's name has in the local report.
    return SwitchResult::report(reply, reply.text(2), out, err);
}

} // namespace moorvane
