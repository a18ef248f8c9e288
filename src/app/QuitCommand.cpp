/*
 * Implements the quit command, which acts only on a running application. A local execute does
 * nothing, the path without a library only explains why nothing answered, and the remote path
 * sends quit.
 */
#include "app/QuitCommand.h"

#include "app/AutomationClient.h"

namespace moorvane {

QString QuitCommand::summary() const {
    return QStringLiteral("Quit the running Moorvane application.");
}

void QuitCommand::describe(QCommandLineParser &) const {}

// This run does nothing and returns 0.
int QuitCommand::execute(const QCommandLineParser &, AppServices &, ConsoleStream &,
                         ConsoleStream &) {
    return 0;
}

int QuitCommand::executeWithoutLibrary(const QCommandLineParser &, ConsoleStream &out,
                                       ConsoleStream &err) {
    // A library held by another process that does not answer is a failure. Otherwise nothing is
    // running, which still counts as success.
    if (isLibraryHeldElsewhere()) {
        return fail(QStringLiteral("Another Moorvane process is using your docks and does "
                                   "not answer on the session bus."),
                    err);
    }
    out << "Moorvane is not running.\n";
    return 0;
}

int QuitCommand::executeRemotely(const QCommandLineParser &, AutomationClient &client,
                                 ConsoleStream &, ConsoleStream &err) {
    const AutomationClient::Reply reply = client.quit();
    if (!reply.reached()) {
        return notAnswered;
    }
    // An application that is reached but refuses has its message passed on as a failure.
    if (!reply.answered()) {
        return fail(reply.message, err);
    }
    return 0;
}

} // namespace moorvane
