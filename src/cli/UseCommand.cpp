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
    QString opening;
    const StoreResult<DockActions *> actions = library.actions(&opening);
    if (!actions.ok()) {
        return fail(actions.error(), err);
    }
    note(opening, err);
    const StoreResult<QList<DockEntity>> docks = actions.value()->docks();
    if (!docks.ok()) {
        return fail(docks.error(), err);
    }
    const DockReference::Resolution resolution =
        DockReference::resolve(docks.value(), parser.positionalArguments().constFirst());
    if (!resolution.dock) {
        return SwitchResult::reportUnresolved(resolution, err);
    }
    return SwitchResult::report(actions.value()->useDock(resolution.dock->id),
                                resolution.dock->name, out, err);
}

} // namespace moorvane
