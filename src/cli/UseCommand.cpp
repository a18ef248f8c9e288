/*
 * Carries out `moorvane use DOCK`. runUse checks the options, then either previews the switch from
 * the library's previews or has the actions switch to the named dock, and maps each answer to an
 * exit status through SwitchResult or Command::fail. describeUse registers the one positional
 * argument and the dry-run options.
 */
#include "cli/CommandHandlers.h"
#include "cli/DryRun.h"
#include "cli/LibraryAccess.h"
#include "cli/SwitchResult.h"
#include "core/automation/DockReference.h"

namespace moorvane::commands {

namespace {

// The dry run: what the switch would do, as the running application or this process sees it.
int previewUse(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
               ConsoleStream &err) {
    // The docks are listed from the same previews object that builds the preview, so the name is
    // resolved against the docks it sees.
    const StoreResult<DockPreviews *> previews = library.previews();
    if (!previews.ok()) {
        return Command::fail(previews.error(), err);
    }
    const StoreResult<QList<DockEntity>> docks = previews.value()->docks();
    if (!docks.ok()) {
        return Command::fail(docks.error(), err);
    }
    // Resolved here in this process; an unknown name ends with status 3 and a shared name with 1,
    // through reportUnresolved.
    const DockReference::Resolution resolution =
        DockReference::resolve(docks.value(), parser.positionalArguments().constFirst());
    if (!resolution.dock) {
        return SwitchResult::reportUnresolved(resolution, err);
    }
    return DryRun::report(previews.value()->previewDock(resolution.dock->id), parser, out, err);
}

} // namespace

void describeUse(QCommandLineParser &parser) {
    parser.addPositionalArgument(QStringLiteral("DOCK"), QStringLiteral("The dock's name or id."));
    DryRun::describe(parser);
}

int runUse(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
           ConsoleStream &err) {
    // --json without --dry-run is a usage error with status 2, checked before the library is
    // touched.
    if (!DryRun::optionsFit(parser)) {
        err << "moorvane use: --json goes with --dry-run" << '\n';
        return 2;
    }
    if (DryRun::isRequested(parser)) {
        return previewUse(parser, library, out, err);
    }
    DockActions *const actions = Command::actionsFor(library, err);
    // A null answer ends the command with status 1 and prints nothing more here.
    if (!actions) {
        return 1;
    }
    // Naming and switching go as one request to where the library is, so the docks cannot change
    // between the two.
    const DockReference::Switch named =
        actions->useDockNamed(parser.positionalArguments().constFirst());
    if (named.outcome) {
        // The printed name comes from the resolution; with no resolved dock an empty name is
        // printed.
        return SwitchResult::report(*named.outcome,
                                    named.resolution.dock ? named.resolution.dock->name : QString(),
                                    out, err);
    }
    // unlisted means the docks themselves could not be had, so it takes the general failure path
    // rather than the unresolved one.
    if (named.resolution.problem == DockReference::Resolution::Problem::unlisted) {
        return Command::fail(named.resolution.message, err);
    }
    return SwitchResult::reportUnresolved(named.resolution, err);
}

} // namespace moorvane::commands
