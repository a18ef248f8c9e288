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
    DockListReport::print(DockListReport::build(store.library()), parser.isSet(jsonOption), out);
    if (store.lastError()) {
        err << "moorvane: " << *store.lastError() << '\n';
    }
    return 0;
}

int ListCommand::executeRemotely(const QCommandLineParser &parser, AutomationClient &client,
                                 ConsoleStream &out, ConsoleStream &err) {
    const AutomationClient::Reply reply = client.list();
    if (!reply.reached()) {
        return notAnswered;
    }
    const QJsonDocument report = QJsonDocument::fromJson(reply.text(0).toUtf8());
    if (!reply.answered() || !report.isArray()) {
        return fail(reply.answered() ? QStringLiteral("The running Moorvane gave no list.")
                                     : reply.message,
                    err);
    }
    DockListReport::print(report.array(), parser.isSet(jsonOption), out);
    return 0;
}

} // namespace moorvane
