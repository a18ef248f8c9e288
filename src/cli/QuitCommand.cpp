/*
 * Runs `moorvane quit`. It succeeds whether or not the application was running, and prints a line
 * only when it was not.
 */
#include "cli/CommandHandlers.h"
#include "cli/LibraryAccess.h"

namespace moorvane::commands {

int runQuit(const QCommandLineParser &, LibraryAccess &library, ConsoleStream &out,
            ConsoleStream &err) {
    const StoreResult<bool> ended = library.quitApplication();
    if (!ended.ok()) {
        return Command::fail(ended.error(), err);
    }
    if (!ended.value()) {
        out << "Moorvane is not running.\n";
    }
    return 0;
}

} // namespace moorvane::commands
