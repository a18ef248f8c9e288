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
    if (store.lastError()) {
        err << "moorvane: " << *store.lastError() << '\n';
    }
    return 0;
}

int StatusCommand::executeRemotely(const QCommandLineParser &parser, AutomationClient &client,
                                   ConsoleStream &out, ConsoleStream &err) {
    const AutomationClient::Reply reply = client.status();
    if (!reply.reached()) {
        return notAnswered;
    }
    const QJsonDocument report = QJsonDocument::fromJson(reply.text(0).toUtf8());
    if (!reply.answered() || !report.isObject()) {
        return fail(reply.answered() ? QStringLiteral("The running Moorvane gave no status.")
                                     : reply.message,
                    err);
    }
    StatusReport::print(report.object(), parser.isSet(jsonOption), out);
    return 0;
}

} // namespace moorvane
