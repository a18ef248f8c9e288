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
    QString opening;
    const StoreResult<DockActions *> actions = library.actions(&opening);
    if (!actions.ok()) {
        return fail(actions.error(), err);
    }
    note(opening, err);
    const SwitchReply reply = actions.value()->useNextDock();
    return SwitchResult::report(reply, reply.dock ? reply.dock->name : QString(), out, err);
}

} // namespace moorvane
