#include "app/StatusCommand.h"

#include "app/AppServices.h"
#include "core/json/LibraryCodec.h"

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
    const std::optional<QUuid> activeID = store.library().activeProfileID;
    const std::optional<DockProfile> active =
        activeID ? store.library().profile(*activeID) : std::nullopt;
    // Start-up has just read the live signature; isProfileOnDock reads it again when it asks.
    const bool onDock = active && store.isProfileOnDock(active->id);

    if (parser.isSet(jsonOption)) {
        QJsonObject status;
        status.insert(QStringLiteral("liveSignature"), store.liveSignature());
        status.insert(QStringLiteral("activeProfileID"),
                      activeID ? QJsonValue(LibraryCodec::formatUuid(*activeID)) : QJsonValue());
        status.insert(QStringLiteral("activeName"),
                      active ? QJsonValue(active->name) : QJsonValue());
        status.insert(QStringLiteral("activeOnDock"), onDock);
        out << QJsonDocument(status).toJson(QJsonDocument::Compact) << '\n';
    } else {
        out << "Live Dock:   " << store.liveSignature() << '\n';
        if (active) {
            out << "Active dock: " << active->name << " (" << LibraryCodec::formatUuid(active->id)
                << ")\n";
            out << "On Dock:     " << (onDock ? "yes" : "no, the Dock has changed since") << '\n';
        } else {
            out << "Active dock: none\n";
        }
    }
    if (store.lastError()) {
        err << "moorvane: " << *store.lastError() << '\n';
    }
    return 0;
}

} // namespace moorvane
