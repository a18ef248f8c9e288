#include "cli/NextCommand.h"

#include "cli/LibraryAccess.h"
#include "cli/SwitchResult.h"

namespace moorvane {

QString NextCommand::summary() const {
    return QStringLiteral("Switch the Dock to the next dock in the list.");
}

void NextCommand::describe(QCommandLineParser &) const {}

int NextCommand::execute(const QCommandLineParser &, LibraryAccess &library, ConsoleStream &out,
                         ConsoleStream &err) {
    DockActions *const actions = actionsFor(library, err);
    if (!actions) {
        return 1;
    }
    const SwitchReply reply = actions->useNextDock();
    return SwitchResult::report(reply, reply.dock ? reply.dock->name : QString(), out, err);
}

} // namespace moorvane
