#include "cli/StatusCommand.h"

#include "cli/LibraryAccess.h"
#include "cli/StatusReport.h"
#include "core/automation/DockReports.h"

namespace moorvane {

namespace {}

QString StatusCommand::summary() const {
    return QStringLiteral("Show the active dock and whether the Dock shows it.");
}

void StatusCommand::describe(QCommandLineParser &parser) const {
    parser.addOption({jsonOption, QStringLiteral("Print one JSON object.")});
}

int StatusCommand::execute(const QCommandLineParser &parser, LibraryAccess &library,
                           ConsoleStream &out, ConsoleStream &err) {
    QString opening;
    const std::optional<DockLibrary> saved = read(library, err, &opening);
    if (!saved) {
        return 1;
    }
    const QString liveSignature = library.liveSignature();
    QJsonObject report = DockReports::status(*saved, liveSignature, library.workspace());
    report.insert(QStringLiteral("dockTarget"), library.dockName());
    StatusReport::print(report, DockReports::liveDockName(*saved, liveSignature),
                        parser.isSet(jsonOption), out);
    if (!parser.isSet(jsonOption)) {
        out << "Driving:     " << library.dockName() << '\n';
    }
    note(opening, err);
    // Read as an empty Dock, which it is not: said, so that nobody takes it for one.
    note(library.dockProblem(), err);
    return 0;
}

} // namespace moorvane
