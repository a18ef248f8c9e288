/*
 * Adds the docks of the file named by the first positional argument to the store, then hands
 * finish a message that names each added dock.
 */
#include "app/ImportCommand.h"

#include "app/AppServices.h"

#include <QStringList>

namespace moorvane {

QString ImportCommand::summary() const {
    return QStringLiteral("Add the docks of a dock or library file.");
}

QString ImportCommand::usageArguments() const {
    return QStringLiteral(" FILE");
}

void ImportCommand::describe(QCommandLineParser &parser) const {
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A file written by export; docks whose names are taken get a number."));
}

int ImportCommand::execute(const QCommandLineParser &parser, AppServices &services,
                           ConsoleStream &out, ConsoleStream &err) {
    DockStore &store = services.store();
    passOnEarlierMessage(store, err);
    QString error;
    // This gives none, with an error, when the import fails; otherwise it gives the added docks
    // with the names they were stored under.
    const std::optional<QList<DockProfile>> docks =
        store.importFrom(parser.positionalArguments().constFirst(), &error);
    if (!docks) {
        return fail(error, err);
    }
    QStringList names;
    for (const DockProfile &dock : *docks) {
        names.append(QStringLiteral("\u201C%1\u201D").arg(dock.name));
    }
    // For example, two docks A and B produce: Imported 2 docks: "A", "B". Only a count of exactly
    // 1 uses the singular.
    return finish(store,
                  QStringLiteral("Imported %1 %2: %3")
                      .arg(docks->size())
                      .arg(docks->size() == 1 ? QStringLiteral("dock") : QStringLiteral("docks"),
                           names.join(QStringLiteral(", "))),
                  out, err);
}

} // namespace moorvane
