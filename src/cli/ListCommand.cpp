#include "cli/ListCommand.h"

#include "cli/DockListReport.h"
#include "cli/LibraryAccess.h"
#include "core/automation/DockReports.h"

namespace moorvane {

namespace {}

QString ListCommand::summary() const {
    return QStringLiteral("List the docks, marking the active one with * and those holding "
                          "applications that cannot be found.");
}

void ListCommand::describe(QCommandLineParser &parser) const {
    parser.addOption({jsonOption, QStringLiteral("Print a JSON array.")});
}

int ListCommand::execute(const QCommandLineParser &parser, LibraryAccess &library,
                         ConsoleStream &out, ConsoleStream &err) {
    QString opening;
    const std::optional<DockLibrary> saved = read(library, err, &opening);
    if (!saved) {
        return 1;
    }
    DockListReport::print(DockReports::listed(*saved, library.workspace()),
                          parser.isSet(jsonOption), out);
    note(opening, err);
    return 0;
}

} // namespace moorvane
