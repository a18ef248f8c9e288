#include "cli/CurrentCommand.h"

#include "cli/LibraryAccess.h"
#include "cli/TerminalText.h"
#include "core/automation/DockIntents.h"

namespace moorvane {

QString CurrentCommand::summary() const {
    return QStringLiteral("Print the name of the dock on the Dock, if any.");
}

void CurrentCommand::describe(QCommandLineParser &) const {}

int CurrentCommand::execute(const QCommandLineParser &, LibraryAccess &library, ConsoleStream &out,
                            ConsoleStream &err) {
    QString opening;
    const std::optional<DockLibrary> saved = read(library, err, &opening);
    if (!saved) {
        return 1;
    }
    // Nothing at all for no dock, so that `$(moorvane current)` is simply empty.
    const QString name = DockIntents::currentDockName(*saved, library.liveSignature());
    if (!name.isEmpty()) {
        out << TerminalText::escaped(name) << '\n';
    }
    note(opening, err);
    // Read as an empty Dock, which it is not: said, so that nobody takes it for one.
    note(library.dockProblem(), err);
    return 0;
}

} // namespace moorvane
