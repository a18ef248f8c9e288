#include "cli/UseCommand.h"

#include "cli/DryRun.h"
#include "cli/LibraryAccess.h"
#include "cli/SwitchResult.h"
#include "core/automation/DockReference.h"

namespace moorvane {

QString UseCommand::summary() const {
    return QStringLiteral("Switch the Dock to a dock.");
}

void UseCommand::describe(QCommandLineParser &parser) const {
    parser.addPositionalArgument(QStringLiteral("DOCK"), QStringLiteral("The dock's name or id."));
    DryRun::describe(parser);
}

int UseCommand::execute(const QCommandLineParser &parser, LibraryAccess &library,
                        ConsoleStream &out, ConsoleStream &err) {
    if (!DryRun::optionsFit(parser)) {
        err << "moorvane use: --json goes with --dry-run" << '\n';
        return 2;
    }
    if (DryRun::isRequested(parser)) {
        return preview(parser, library, out, err);
    }
    DockActions *const actions = actionsFor(library, err);
    if (!actions) {
        return 1;
    }
    const DockReference::Switch named =
        actions->useDockNamed(parser.positionalArguments().constFirst());
    if (named.outcome) {
        return SwitchResult::report(*named.outcome,
                                    named.resolution.dock ? named.resolution.dock->name : QString(),
                                    out, err);
    }
    if (named.resolution.problem == DockReference::Resolution::Problem::unlisted) {
        return fail(named.resolution.message, err);
    }
    return SwitchResult::reportUnresolved(named.resolution, err);
}

int UseCommand::preview(const QCommandLineParser &parser, LibraryAccess &library,
                        ConsoleStream &out, ConsoleStream &err) {
    const StoreResult<DockPreviews *> previews = library.previews();
    if (!previews.ok()) {
        return fail(previews.error(), err);
    }
    const StoreResult<QList<DockEntity>> docks = previews.value()->docks();
    if (!docks.ok()) {
        return fail(docks.error(), err);
    }
    const DockReference::Resolution resolution =
        DockReference::resolve(docks.value(), parser.positionalArguments().constFirst());
    if (!resolution.dock) {
        return SwitchResult::reportUnresolved(resolution, err);
    }
    return DryRun::report(previews.value()->previewDock(resolution.dock->id), parser, out, err);
}

} // namespace moorvane
