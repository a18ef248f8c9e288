/*
 * Runs `moorvane next`. A dry run asks the preview path for the next dock's preview; otherwise the
 * switch goes through the changing-command path and its outcome is reported.
 */
#include "cli/CommandHandlers.h"
#include "cli/DryRun.h"
#include "cli/LibraryAccess.h"
#include "cli/SwitchResult.h"

namespace moorvane::commands {

void describeNext(QCommandLineParser &parser) {
    DryRun::describe(parser);
}

int runNext(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
            ConsoleStream &err) {
    // Status 2, unlike the 1 of a failed run, marks a wrong combination of options.
    if (!DryRun::optionsFit(parser)) {
        err << "moorvane next: --json goes with --dry-run" << '\n';
        return 2;
    }
    if (DryRun::isRequested(parser)) {
        const StoreResult<DockPreviews *> previews = library.previews();
        if (!previews.ok()) {
            return Command::fail(previews.error(), err);
        }
        return DryRun::report(previews.value()->previewNextDock(), parser, out, err);
    }
    DockActions *const actions = Command::actionsFor(library, err);
    if (!actions) {
        return 1;
    }
    const SwitchOutcome reply = actions->useNextDock();
    // The dock's name is empty when the outcome names no dock.
    return SwitchResult::report(reply, reply.dock() ? reply.dock()->name : QString(), out, err);
}

} // namespace moorvane::commands
