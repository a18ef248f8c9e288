/*
 * Runs `moorvane restore BACKUP` through the changing-command path. It passes the one positional
 * argument as the backup's name and reports which dock the Dock now shows.
 */
#include "cli/CommandHandlers.h"
#include "cli/LibraryAccess.h"
#include "cli/SwitchResult.h"
#include "cli/TerminalText.h"

namespace moorvane::commands {

void describeRestore(QCommandLineParser &parser) {
    parser.addPositionalArgument(
        QStringLiteral("BACKUP"),
        QStringLiteral("A name that \"moorvane backups\" lists, or \"latest\"."));
}

int runRestore(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
               ConsoleStream &err) {
    DockActions *const actions = Command::actionsFor(library, err);
    if (!actions) {
        return 1;
    }
    const StoreResult<RestoredBackup> restored =
        actions->restoreBackup(parser.positionalArguments().constFirst());
    if (!restored.ok()) {
        return Command::fail(restored.error(), err);
    }
    const RestoredBackup &backup = restored.value();
    // An unrecorded restore gets its own exit status, and its notice goes to standard error in
    // place of the success text.
    if (!backup.recorded) {
        err << "moorvane: " << TerminalText::escaped(backup.notice) << '\n';
        return SwitchResult::unrecordedExitStatus;
    }
    // Backup and dock names are escaped before they reach the terminal.
    out << "Restored \u201C" << TerminalText::escaped(backup.name) << "\u201D. ";
    if (backup.dock) {
        out << "The Dock shows \u201C" << TerminalText::escaped(backup.dock->name)
            << "\u201D, now the active dock.\n";
    } else {
        out << "It is none of your docks, so no dock is active.\n";
    }
    // A recorded restore can also carry a notice, which is printed after the main message.
    if (!backup.notice.isEmpty()) {
        out << TerminalText::escaped(backup.notice) << '\n';
    }
    return 0;
}

} // namespace moorvane::commands
