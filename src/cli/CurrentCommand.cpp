#include "cli/CommandHandlers.h"
#include "cli/LibraryAccess.h"
#include "cli/TerminalText.h"
#include "core/automation/DockIntents.h"

namespace moorvane::commands {

int runCurrent(const QCommandLineParser &, LibraryAccess &library, ConsoleStream &out,
               ConsoleStream &err) {
    QString opening;
    const std::optional<DockLibrary> saved = Command::read(library, err, &opening);
    if (!saved) {
        return 1;
    }
    // Nothing at all for no dock, so that `$(moorvane current)` is simply empty.
    const QString name = DockIntents::currentDockName(*saved, library.liveSignature());
    if (!name.isEmpty()) {
        out << TerminalText::escaped(name) << '\n';
    }
    Command::note(opening, err);
    // Read as an empty Dock, which it is not: said, so that nobody takes it for one.
    Command::note(library.dockProblem(), err);
    return 0;
}

} // namespace moorvane::commands
