/*
 * `moorvane use DOCK` resolves a name or id against the library's docks and switches the Dock to
 * that dock. The switch runs either here, with a DockSwitcher on the store, or in the running
 * application. Both paths use DockReference::resolve and SwitchResult, so name matching and exit
 * statuses agree.
 */
#include "app/UseCommand.h"

#include "app/AppServices.h"
#include "app/DockReference.h"
#include "app/SwitchResult.h"
#include "core/json/LibraryCodec.h"
#include "core/switching/DockSwitcher.h"

namespace moorvane {

QString UseCommand::summary() const {
    return QStringLiteral("Switch the Dock to a dock.");
}

void UseCommand::describe(QCommandLineParser &parser) const {
    parser.addPositionalArgument(QStringLiteral("DOCK"), QStringLiteral("The dock's name or id."));
}

int UseCommand::execute(const QCommandLineParser &parser, AppServices &services, ConsoleStream &out,
                        ConsoleStream &err) {
    DockStore &store = services.store();
    passOnEarlierMessage(store, err);
    const QString text = parser.positionalArguments().constFirst();
    QList<DockEntity> docks;
    // Profiles become DockEntity values so resolution works on the same shape the remote path gets
    // from client.docks().
    for (const DockProfile &profile : store.library().profiles) {
        docks.append(DockEntity::from(profile));
    }
    const DockReference::Resolution resolution = DockReference::resolve(docks, text);
    if (!resolution.dock) {
        return SwitchResult::reportUnresolved(resolution, err);
    }
    DockSwitcher switcher(store, nullptr);
    return SwitchResult::report(switcher.switchTo(resolution.dock->id), resolution.dock->name, out,
                                err);
}

int UseCommand::executeRemotely(const QCommandLineParser &parser, AutomationClient &client,
                                ConsoleStream &out, ConsoleStream &err) {
    const std::optional<QList<DockEntity>> docks = client.docks();
    // When the running application gives no dock list, this returns notAnswered before any switch
    // is tried.
    if (!docks) {
        return notAnswered;
    }
    const DockReference::Resolution resolution =
        DockReference::resolve(*docks, parser.positionalArguments().constFirst());
    if (!resolution.dock) {
        return SwitchResult::reportUnresolved(resolution, err);
    }
    const AutomationClient::Reply reply =
        client.useDock(LibraryCodec::formatUuid(resolution.dock->id));
    // A call that never reached the application is notAnswered. A refusal goes on to
    // SwitchResult::report, which maps the bus error name to an exit status.
    if (!reply.reached()) {
        return notAnswered;
    }
    return SwitchResult::report(reply, resolution.dock->name, out, err);
}

} // namespace moorvane
