#include "app/ListCommand.h"

#include "app/AppServices.h"
#include "core/json/LibraryCodec.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
    const DockLibrary &library = store.library();
    const auto isActive = [&](const DockProfile &profile) {
        return library.activeProfileID == profile.id;
    };

    if (parser.isSet(jsonOption)) {
        QJsonArray docks;
        for (const DockProfile &profile : library.profiles) {
            docks.append(QJsonObject{{QStringLiteral("id"), LibraryCodec::formatUuid(profile.id)},
                                     {QStringLiteral("name"), profile.name},
                                     {QStringLiteral("color"), profile.color.hex},
                                     {QStringLiteral("active"), isActive(profile)}});
        }
        out << QJsonDocument(docks).toJson(QJsonDocument::Compact) << '\n';
    } else {
        for (const DockProfile &profile : library.profiles) {
            out << (isActive(profile) ? "* " : "  ") << profile.name << "  "
                << profile.color.displayName() << "  " << LibraryCodec::formatUuid(profile.id)
                << '\n';
        }
    }
    if (store.lastError()) {
        err << "moorvane: " << *store.lastError() << '\n';
    }
    return 0;
}

} // namespace moorvane
