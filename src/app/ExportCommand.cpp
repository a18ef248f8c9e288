/*
 * Runs the export command. It writes the whole library, or with --dock only the one dock that name
 * or id resolves to, to the path given as the first positional argument. Progress goes to out, and
 * every failure goes through fail with the store's error text.
 */
#include "app/ExportCommand.h"

#include "app/AppServices.h"
#include "app/DockReference.h"

namespace moorvane {

namespace {
const QString dockOption = QStringLiteral("dock");
}

QString ExportCommand::summary() const {
    return QStringLiteral("Write every dock, or one dock, to a JSON file.");
}

QString ExportCommand::usageArguments() const {
    return QStringLiteral(" FILE");
}

void ExportCommand::describe(QCommandLineParser &parser) const {
    parser.addOption({dockOption, QStringLiteral("Write only this dock (a name or an id)."),
                      QStringLiteral("DOCK")});
    parser.addPositionalArgument(QStringLiteral("FILE"),
                                 QStringLiteral("Where to write; an existing file is replaced."));
}

int ExportCommand::execute(const QCommandLineParser &parser, AppServices &services,
                           ConsoleStream &out, ConsoleStream &err) {
    DockStore &store = services.store();
    passOnEarlierMessage(store, err);
    // Only the first positional argument is read, and the code expects it to be there.
    const QString path = parser.positionalArguments().constFirst();
    QString error;
    if (!parser.isSet(dockOption)) {
        if (!store.exportLibrary(path, &error)) {
            return fail(QStringLiteral("Could not write %1: %2").arg(path, error), err);
        }
        // The count is read after the write, so for example 1 prints "Exported 1 dock to" and 3
        // prints "Exported 3 docks to".
        const qsizetype count = store.library().profiles.size();
        out << "Exported " << QString::number(count) << (count == 1 ? " dock to " : " docks to ")
            << path << '\n';
        return 0;
    }

    const std::optional<DockProfile> dock =
        DockReference::resolve(store.library(), parser.value(dockOption), &error);
    if (!dock) {
        return fail(error, err);
    }
    // The dock must be selected first because exportSelectedDock writes whichever dock the store
    // has selected, so this call also moves the store's selection.
    store.select(dock->id);
    if (!store.exportSelectedDock(path, &error)) {
        return fail(QStringLiteral("Could not write %1: %2").arg(path, error), err);
    }
    out << "Exported \u201C" << dock->name << "\u201D to " << path << '\n';
    return 0;
}

} // namespace moorvane
