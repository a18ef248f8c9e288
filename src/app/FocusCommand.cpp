/*
 * Tells the dock intents that a Focus began with a given dock, or with --end that it ended. Run
 * here, it builds its own switcher and intents over the opened store. Run remotely, it resolves
 * the name against the running application's dock list and sends the formatted id. Both paths
 * report an unknown name through SwitchResult.
 */
#include "app/FocusCommand.h"

#include "app/AppServices.h"
#include "app/AutomationBus.h"
#include "app/AutomationClient.h"
#include "app/DockReference.h"
#include "app/SwitchResult.h"
#include "core/automation/DockIntents.h"
#include "core/json/LibraryCodec.h"
#include "core/switching/DockSwitcher.h"

namespace moorvane {

namespace {
const QString endOption = QStringLiteral("end");
}

QString FocusCommand::summary() const {
    return QStringLiteral("Use a dock while a Focus is on; --end goes back to the one before.");
}

void FocusCommand::describe(QCommandLineParser &parser) const {
    parser.addPositionalArgument(QStringLiteral("DOCK"),
                                 QStringLiteral("The Focus's dock, by name or id."));
    parser.addOption({endOption, QStringLiteral("The Focus ended: go back to the dock before.")});
}

bool FocusCommand::acceptsArguments(const QCommandLineParser &parser) const {
    // With --end no positional argument is accepted, and without it exactly one is; for example
    // "focus Work --end" is rejected.
    return parser.positionalArguments().size() == (parser.isSet(endOption) ? 0 : 1);
}

int FocusCommand::execute(const QCommandLineParser &parser, AppServices &services, ConsoleStream &,
                          ConsoleStream &err) {
    DockStore &store = services.store();
    passOnEarlierMessage(store, err);
    // This switcher and these intents exist only for this run, over the store opened here.
    DockSwitcher switcher(store, nullptr);
    DockIntents intents(store, switcher);
    if (parser.isSet(endOption)) {
        // Passing no id reports that the Focus ended.
        intents.focusChanged(std::nullopt);
        return 0;
    }
    // The name is matched against the entities the intents suggest, not against the raw library.
    const DockReference::Resolution resolution = DockReference::resolve(
        intents.suggestedEntities(), parser.positionalArguments().constFirst());
    if (!resolution.dock) {
        return SwitchResult::reportUnresolved(resolution, err);
    }
    intents.focusChanged(resolution.dock->id);
    return 0;
}

int FocusCommand::executeRemotely(const QCommandLineParser &parser, AutomationClient &client,
                                  ConsoleStream &, ConsoleStream &err) {
    // With --end, id stays empty, and the empty string is what gets sent.
    QString id;
    if (!parser.isSet(endOption)) {
        const std::optional<QList<DockEntity>> docks = client.docks();
        if (!docks) {
            return notAnswered;
        }
        const DockReference::Resolution resolution =
            DockReference::resolve(*docks, parser.positionalArguments().constFirst());
        if (!resolution.dock) {
            return SwitchResult::reportUnresolved(resolution, err);
        }
        id = LibraryCodec::formatUuid(resolution.dock->id);
    }
    const AutomationClient::Reply reply = client.focusChanged(id);
    if (!reply.reached()) {
        return notAnswered;
    }
    if (!reply.answered()) {
        err << "moorvane: " << reply.message << '\n';
        // A reply that names the missing error exits with the separate missing status, so a
        // vanished dock can be told apart from any other refusal, which exits with 1.
        return reply.errorName == AutomationBus::missingError ? SwitchResult::missingExitStatus : 1;
    }
    return 0;
}

} // namespace moorvane
