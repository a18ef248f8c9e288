#include "cli/QuitCommand.h"

#include "cli/LibraryAccess.h"

namespace moorvane {

QString QuitCommand::summary() const {
    return QStringLiteral("Quit the running Moorvane application.");
}

void QuitCommand::describe(QCommandLineParser &) const {}

int QuitCommand::execute(const QCommandLineParser &, LibraryAccess &library, ConsoleStream &out,
                         ConsoleStream &err) {
    const StoreResult<bool> ended = library.quitApplication();
    if (!ended.ok()) {
        return fail(ended.error(), err);
    }
    if (!ended.value()) {
        out << "Moorvane is not running.\n";
    }
    return 0;
}

} // namespace moorvane
