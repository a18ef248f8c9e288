/*
 * `moorvane status` builds the report from the store in this process, or asks the running
 * application for it. Either way StatusReport::print writes it, so the text and JSON forms match.
 * The json option chooses the compact single-object form.
 */
#include "app/StatusCommand.h"

#include "app/AppServices.h"
#include "app/AutomationClient.h"
#include "app/StatusReport.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace moorvane {

namespace {
const QString jsonOption = QStringLiteral("json");
}

QString StatusCommand::summary() const {
    return QStringLiteral("Show the active dock and whether the Dock shows it.");
}

void StatusCommand::describe(QCommandLineParser &parser) const {
    parser.addOption({jsonOption, QStringLiteral("Print one JSON object.")});
}

int StatusCommand::execute(const QCommandLineParser &parser, AppServices &services,
                           ConsoleStream &out, ConsoleStream &err) {
    DockStore &store = services.store();
    StatusReport::print(StatusReport::build(store), parser.isSet(jsonOption), out);
    // The report is printed even when the store recorded an error; the error follows it on err,
    // and the exit status stays 0.
    if (store.lastError()) {
        err << "moorvane: " << *store.lastError() << '\n';
    }
    return 0;
}

int StatusCommand::executeRemotely(const QCommandLineParser &parser, AutomationClient &client,
                                   ConsoleStream &out, ConsoleStream &err) {
    const bool asJson = parser.isSet(jsonOption);
    return printAnsweredReport(
        client.status(),
        [&](const QJsonDocument &report) {
            // A reply that is not a JSON object prints nothing and is passed back to
            // printAnsweredReport as false.
            if (!report.isObject()) {
                return false;
            }
            StatusReport::print(report.object(), asJson, out);
            return true;
        },
        err);
}

} // namespace moorvane
