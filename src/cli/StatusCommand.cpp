/*
 * Runs `moorvane status`. It reads the saved library, compares it with the live Dock's signature,
 * adds the name of the dock being driven, and prints the report as text or JSON.
 */
#include "cli/CommandHandlers.h"
#include "cli/LibraryAccess.h"
#include "cli/StatusReport.h"
#include "core/automation/DockReports.h"

namespace moorvane::commands {

namespace {}

void describeStatus(QCommandLineParser &parser) {
    parser.addOption({Command::jsonOption, QStringLiteral("Print one JSON object.")});
}

int runStatus(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
              ConsoleStream &err) {
    QString opening;
    const std::optional<DockLibrary> saved = Command::read(library, err, &opening);
    if (!saved) {
        return 1;
    }
    // Read once, so the report and the live dock's name both come from the same signature.
    const QString liveSignature = library.liveSignature();
    QJsonObject report = DockReports::status(*saved, liveSignature, library.workspace());
    report.insert(QStringLiteral("dockTarget"), library.dockName());
    StatusReport::print(report, DockReports::liveDockName(*saved, liveSignature),
                        parser.isSet(Command::jsonOption), out);
    // In JSON the driven dock is under the dockTarget key, so this text line is only for people.
    if (!parser.isSet(Command::jsonOption)) {
        out << "Driving:     " << library.dockName() << '\n';
    }
    Command::note(opening, err);
    // Read as an empty Dock, which it is not: said, so that nobody takes it for one.
    Command::note(library.dockProblem(), err);
    return 0;
}

} // namespace moorvane::commands
