/*
 * Writes the saved library, or the one dock of it named with --dock, to the file given as the
 * positional argument, and reports what was written.
 */
#include "cli/CommandHandlers.h"
#include "cli/LibraryAccess.h"
#include "cli/TerminalText.h"
#include "core/automation/DockReference.h"
#include "core/store/LibraryExport.h"
#include "services/AppServices.h"

namespace moorvane::commands {

namespace {
const QString dockOption = QStringLiteral("dock");
}

void describeExport(QCommandLineParser &parser) {
    parser.addOption({dockOption, QStringLiteral("Write only this dock (a name or an id)."),
                      QStringLiteral("DOCK")});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Where to write; an existing file is replaced."));
}

int runExport(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
              ConsoleStream &err) {
    QString opening;
    const std::optional<DockLibrary> saved = Command::read(library, err, &opening);
    if (!saved) {
        return 1;
    }
    // A message from opening the library is stored in opening and passed on here, ahead of the
    // export's own output.
    Command::note(opening, err);
    const QString path = parser.positionalArguments().constFirst();
    if (!parser.isSet(dockOption)) {
        if (const StoreResult<> written =
                LibraryExport::writeLibrary(*saved, path, AppServices::ownFiles());
            !written.ok()) {
            return Command::fail(written.error(), err);
        }
        // The count is of the library's profiles, and the noun follows it: 1 gives "Exported 1
        // dock to", 4 gives "Exported 4 docks to".
        const qsizetype count = saved->profiles.size();
        out << "Exported " << QString::number(count) << (count == 1 ? " dock to " : " docks to ")
            << TerminalText::escaped(path) << '\n';
        return 0;
    }

    QString error;
    // The text is taken as an id first, else as the one dock with that exact name. No match, or a
    // name shared by several docks, leaves dock empty and error set.
    const std::optional<DockProfile> dock =
        DockReference::resolve(*saved, parser.value(dockOption), &error);
    if (!dock) {
        return Command::fail(error, err);
    }
    if (const StoreResult<> written =
            LibraryExport::writeDock(*dock, path, AppServices::ownFiles());
        !written.ok()) {
        return Command::fail(written.error(), err);
    }
    out << "Exported \u201C" << TerminalText::escaped(dock->name) << "\u201D to "
        << TerminalText::escaped(path) << '\n';
    return 0;
}

} // namespace moorvane::commands
