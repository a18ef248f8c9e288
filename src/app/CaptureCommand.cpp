/*
 * A command taking one name: it saves the Dock's current tiles as a new dock, makes it active and
 * prints its name, id and tile count.
 */
#include "app/CaptureCommand.h"

#include "app/AppServices.h"
#include "core/json/LibraryCodec.h"

namespace moorvane {

QString CaptureCommand::summary() const {
    return QStringLiteral("Save what the Dock shows now as a new dock, and mark it active.");
}

QString CaptureCommand::usageArguments() const {
    return QStringLiteral(" NAME");
}

void CaptureCommand::describe(QCommandLineParser &parser) const {
    parser.addPositionalArgument(QStringLiteral("NAME"),
                                 QStringLiteral("The new dock's name; empty for \"New Dock\"."));
}

int CaptureCommand::execute(const QCommandLineParser &parser, AppServices &services,
                            ConsoleStream &out, ConsoleStream &err) {
    DockStore &store = services.store();
    // Cleared first so that the error finish checks comes only from creating the dock.
    passOnEarlierMessage(store, err);
    const DockProfile dock =
        store.createDockFromLiveDock(parser.positionalArguments().constFirst());
    // Counts both item lists, an absent otherItems as zero: 5 items and 2 others print "7 tiles",
    // a total of 1 prints "1 tile".
    const qsizetype tiles =
        dock.items.size() + dock.otherItems.value_or(QList<DockOtherItem>{}).size();
    return finish(store,
                  QStringLiteral("Created \u201C%1\u201D (%2) with %3 %4 from the Dock; it is "
                                 "the active dock.")
                      .arg(dock.name, LibraryCodec::formatUuid(dock.id))
                      .arg(tiles)
                      .arg(tiles == 1 ? QStringLiteral("tile") : QStringLiteral("tiles")),
                  out, err);
}

} // namespace moorvane
