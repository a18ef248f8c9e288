/*
 * Prints the current dock's name. A running application that holds the library answers through
 * automation; otherwise the store is opened and asked directly.
 */
#include "app/CurrentCommand.h"

#include "app/AppServices.h"
#include "app/AutomationClient.h"
#include "core/automation/DockIntents.h"
#include "core/switching/DockSwitcher.h"

namespace moorvane {

namespace {

int printName(const QString &name, ConsoleStream &out) {
    // Nothing at all for no dock, so that `$(moorvane current)` is simply empty.
    if (!name.isEmpty()) {
        out << name << '\n';
    }
    return 0;
}

} // namespace

QString CurrentCommand::summary() const {
    return QStringLiteral("Print the name of the dock on the Dock, if any.");
}

void CurrentCommand::describe(QCommandLineParser &) const {}

int CurrentCommand::execute(const QCommandLineParser &, AppServices &services, ConsoleStream &out,
                            ConsoleStream &) {
    DockStore &store = services.store();
    // A local switcher with no parent, built only because DockIntents takes one.
    DockSwitcher switcher(store, nullptr);
    return printName(DockIntents(store, switcher).currentDockName(), out);
}

int CurrentCommand::executeRemotely(const QCommandLineParser &, AutomationClient &client,
                                    ConsoleStream &out, ConsoleStream &err) {
    const AutomationClient::Reply reply = client.currentDock();
    // Unlike printAnsweredReport, the reply is plain text, so this repeats its reached and
    // answered checks.
    if (!reply.reached()) {
        return notAnswered;
    }
    if (!reply.answered()) {
        return fail(reply.message, err);
    }
    return printName(reply.text(0), out);
}

} // namespace moorvane
