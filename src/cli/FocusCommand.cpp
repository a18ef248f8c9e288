#include "cli/CommandHandlers.h"
#include "cli/LibraryAccess.h"
#include "cli/SwitchResult.h"
#include "core/automation/DockReference.h"

namespace moorvane::commands {

namespace {
const QString endOption = QStringLiteral("end");
}

void describeFocus(QCommandLineParser &parser) {
    parser.addPositionalArgument(QStringLiteral("DOCK"),
                                 QStringLiteral("The Focus's dock, by name or id."));
    parser.addOption({endOption, QStringLiteral("The Focus ended: go back to the dock before.")});
}

bool acceptsFocus(const QCommandLineParser &parser) {
    return parser.positionalArguments().size() == (parser.isSet(endOption) ? 0 : 1);
}

int runFocus(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
             ConsoleStream &err) {
    DockActions *const actions = Command::actionsFor(library, err);
    if (!actions) {
        return 1;
    }
    std::optional<QUuid> dock;
    if (!parser.isSet(endOption)) {
        const StoreResult<QList<DockEntity>> docks = actions->docks();
        if (!docks.ok()) {
            return Command::fail(docks.error(), err);
        }
        const DockReference::Resolution resolution =
            DockReference::resolve(docks.value(), parser.positionalArguments().constFirst());
        if (!resolution.dock) {
            return SwitchResult::reportUnresolved(resolution, err);
        }
        dock = resolution.dock->id;
    }
    // Quiet when the Dock shows the dock (or there was nothing to return to), as a hook
    // should be; a dock that could not be applied is said, with the switch's exit status.
    const std::optional<SwitchOutcome> reply = actions->focusChanged(dock);
    if (!reply || reply->succeeded()) {
        return 0;
    }
    return SwitchResult::report(*reply, QString(), out, err);
}

} // namespace moorvane::commands
