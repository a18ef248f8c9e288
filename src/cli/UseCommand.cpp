#include "cli/UseCommand.h"

#include "cli/DockReference.h"
#include "cli/LibraryAccess.h"
#include "cli/SwitchResult.h"

namespace moorvane {

QString UseCommand::summary() const {
    return QStringLiteral("Switch the Dock to a dock.");
}

void UseCommand::describe(QCommandLineParser &parser) const {
    parser.addPositionalArgument(QStringLiteral("DOCK"), QStringLiteral("The dock's name or id."));
}

int UseCommand::execute(const QCommandLineParser &parser, LibraryAccess &library,
                        ConsoleStream &out, ConsoleStream &err) {
    DockActions *const actions = actionsFor(library, err);
    if (!actions) {
        return 1;
    }
    const StoreResult<QList<DockEntity>> docks = actions->docks();
    if (!docks.ok()) {
        return fail(docks.error(), err);
    }
    const DockReference::Resolution resolution =
        DockReference::resolve(docks.value(), parser.positionalArguments().constFirst());
    if (!resolution.dock) {
        return SwitchResult::reportUnresolved(resolution, err);
    }
    return SwitchResult::report(actions->useDock(resolution.dock->id), resolution.dock->name, out,
                                err);
}

} // namespace moorvane
