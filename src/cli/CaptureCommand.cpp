/*
 * Runs the capture command: asks the dock actions to capture what the Dock shows under the given
 * name, then reports the new dock's name, id and tile count, or the failure on one line.
 */
#include "cli/CommandHandlers.h"
#include "cli/LibraryAccess.h"
#include "cli/TerminalText.h"
#include "core/json/LibraryCodec.h"

namespace moorvane::commands {

void describeCapture(QCommandLineParser &parser) {
    parser.addPositionalArgument(QStringLiteral("NAME"),
                                 QStringLiteral("The new dock's name; empty for \"New Dock\"."));
}

int runCapture(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
               ConsoleStream &err) {
    DockActions *const actions = Command::actionsFor(library, err);
    if (!actions) {
        return 1;
    }
    // Takes the first positional argument; the command's argument check has already required
    // exactly one.
    const StoreResult<CapturedDock> captured =
        actions->captureDock(parser.positionalArguments().constFirst());
    if (!captured.ok()) {
        return Command::fail(captured.error(), err);
    }
    const CapturedDock &dock = captured.value();
    // The dock's name is escaped for the terminal, and the count picks the word: 1 gives "1 tile",
    // while 0 or 5 give "0 tiles" or "5 tiles".
    out << QStringLiteral("Created \u201C%1\u201D (%2) with %3 %4 from the Dock; it is the active "
                          "dock.")
               .arg(TerminalText::escaped(dock.dock.name), LibraryCodec::formatUuid(dock.dock.id))
               .arg(dock.tileCount)
               .arg(dock.tileCount == 1 ? QStringLiteral("tile") : QStringLiteral("tiles"))
        << '\n';
    return 0;
}

} // namespace moorvane::commands
