/*
 * Prints the dock report for the list command, either from the store opened here or from the
 * running application's reply. Both paths go through the same DockListReport printer, as text or,
 * with --json, as JSON.
 */
#include "app/ListCommand.h"

#include "app/AppServices.h"
#include "app/AutomationClient.h"
#include "app/DockListReport.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace moorvane {

namespace {
const QString jsonOption = QStringLiteral("json");
}

QString ListCommand::summary() const {
    return QStringLiteral("List the docks, marking the active one with *.");
}

void ListCommand::describe(QCommandLineParser &parser) const {
    parser.addOption({jsonOption, QStringLiteral("Print a JSON array.")});
}

int ListCommand::execute(const QCommandLineParser &parser, AppServices &services,
                         ConsoleStream &out, ConsoleStream &err) {
    const DockStore &store = services.store();
    // The list is printed even when the store reports an error. That error then follows on err,
    // and the exit status stays 0.
    DockListReport::print(DockListReport::build(store.library()), parser.isSet(jsonOption), out);
    if (store.lastError()) {
        err << "moorvane: " << *store.lastError() << '\n';
    }
    return 0;
}

int ListCommand::executeRemotely(const QCommandLineParser &parser, AutomationClient &client,
                                 ConsoleStream &out, ConsoleStream &err) {
    const bool asJson = parser.isSet(jsonOption);
    // The callback runs inside printAnsweredReport and returns false for a reply that is not a
    // JSON array, so nothing is printed from it.
    return printAnsweredReport(
        client.list(),
        [&](const QJsonDocument &report) {
            if (!report.isArray()) {
                return false;
            }
            DockListReport::print(report.array(), asJson, out);
            return true;
        },
        err);
}

} // namespace moorvane
