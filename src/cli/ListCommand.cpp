/*
 * Runs `moorvane list`. It reads the saved library, builds the listing from it and the machine's
 * applications, and prints the listing as text or as a JSON array.
 */
#include "cli/CommandHandlers.h"
#include "cli/DockListReport.h"
#include "cli/LibraryAccess.h"
#include "core/automation/DockReports.h"

namespace moorvane::commands {

namespace {}

void describeList(QCommandLineParser &parser) {
    parser.addOption({Command::jsonOption, QStringLiteral("Print a JSON array.")});
}

int runList(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
            ConsoleStream &err) {
    QString opening;
    const std::optional<DockLibrary> saved = Command::read(library, err, &opening);
    if (!saved) {
        return 1;
    }
    DockListReport::print(DockReports::listed(*saved, library.workspace()),
                          parser.isSet(Command::jsonOption), out);
    // Printed last and on standard error, so a note from opening the library never mixes into the
    // listing on standard output.
    Command::note(opening, err);
    return 0;
}

} // namespace moorvane::commands
