/*
 * Reads and checks an exported dock or library file in this process. It then hands the contents
 * and the file's name to whichever DockActions the library access provides, and lists the docks
 * added.
 */
#include "cli/CommandHandlers.h"
#include "cli/LibraryAccess.h"
#include "cli/TerminalText.h"
#include "core/store/DockImporter.h"

#include <QFileInfo>
#include <QStringList>

namespace moorvane::commands {

void describeImport(QCommandLineParser &parser) {
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A file written by export; docks whose names are taken get a number."));
}

int runImport(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
              ConsoleStream &err) {
    // Read and checked here, before anything is opened or sent: the application gets the
    // contents, never a path.
    const QString path = parser.positionalArguments().constFirst();
    QString error;
    const std::optional<QByteArray> contents = DockImporter::readForImport(path, &error);
    if (!contents) {
        return Command::fail(error, err);
    }
    // Obtained only after the file is read, so an unreadable file fails without touching the
    // library. actionsFor has already printed why when it returns none.
    DockActions *const actions = Command::actionsFor(library, err);
    if (!actions) {
        return 1;
    }
    const StoreResult<QList<DockEntity>> imported =
        actions->importDocks(*contents, QFileInfo(path).fileName());
    if (!imported.ok()) {
        return Command::fail(imported.error(), err);
    }
    QStringList names;
    for (const DockEntity &dock : imported.value()) {
        names.append(QStringLiteral("\u201C%1\u201D").arg(TerminalText::escaped(dock.name)));
    }
    const qsizetype count = imported.value().size();
    // The two-argument arg fills %2 and %3 together, so two docks named Work and Home print
    // "Imported 2 docks: “Work”, “Home”".
    out << QStringLiteral("Imported %1 %2: %3")
               .arg(count)
               .arg(count == 1 ? QStringLiteral("dock") : QStringLiteral("docks"),
                    names.join(QStringLiteral(", ")))
        << '\n';
    return 0;
}

} // namespace moorvane::commands
