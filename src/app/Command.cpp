/*
 * Runs one subcommand of the moorvane executable. It parses, answers --help, checks the positional
 * arguments and then, for commands that can, asks a running application. Otherwise it runs
 * locally. Services are opened only at the last step, so help, usage errors and remote answers
 * never touch the store or its lock. Exit status 2 means a usage error, 1 a failure and 0 success.
 */
#include "app/Command.h"

#include "app/AppServices.h"
#include "app/AutomationClient.h"
#include "core/store/LibraryLock.h"
#include "core/store/SupportFolder.h"

namespace moorvane {

int Command::run(const QStringList &arguments, const ServicesProvider &services, ConsoleStream &out,
                 ConsoleStream &err) {
    QCommandLineParser parser;
    parser.setApplicationDescription(summary());
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    describe(parser);

    QStringList argv = arguments;
    // QCommandLineParser treats the first entry as the program name, so errors and help name the
    // command.
    argv.prepend(QStringLiteral("moorvane ") + name());
    if (!parser.parse(argv)) {
        err << "moorvane " << name() << ": " << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(help)) {
        // Qt names the program by the path it was started with; users type "moorvane".
        QString text = parser.helpText();
        // Replaces Qt's first help line, everything before the first newline, with the usage line.
        text.replace(
            0, text.indexOf(QLatin1Char('\n')),
            QStringLiteral("Usage: moorvane %1 [options]%2").arg(name(), usageArguments()));
        out << text;
        return 0;
    }
    // By default this means exactly positionalArgumentCount() arguments.
    if (!acceptsArguments(parser)) {
        err << "moorvane " << name() << ": expected "
            << (usageArguments().isEmpty() ? QStringLiteral("no arguments")
                                           : usageArguments().trimmed())
            << "; see moorvane " << name() << " --help" << '\n';
        return 2;
    }

    // The lock says whether anyone is running before any bus is touched: a command run with
    // no application open costs no more than it did before there was one to ask.
    if (asksRunningApplication() && isLibraryHeldElsewhere()) {
        // Without the plugin nobody can be asked: the command runs here, and says so if the
        // library turns out to be taken.
        if (const std::unique_ptr<AutomationClient> client = AutomationClient::load()) {
            // Any answer other than notAnswered, success or failure, is final.
            const int answered = executeRemotely(parser, *client, out, err);
            if (answered != notAnswered) {
                return answered;
            }
        }
    }

    // For such commands, when no application answered, this path never opens services.
    if (!opensLibrary()) {
        return executeWithoutLibrary(parser, out, err);
    }

    AppServices &opened = services();
    // Another process holds the library's lock, so the command refuses rather than touching it.
    if (!opened.store().ownsLibrary()) {
        err << "moorvane: " << opened.store().lockMessage()
            << " Quit it first, or try again once it has finished." << '\n';
        return 1;
    }
    return execute(parser, opened, out, err);
}

bool Command::isLibraryHeldElsewhere() {
    // The lock sits in the support folder under the default base folder.
    return LibraryLock::isHeldElsewhere(DockStore::defaultBaseFolder() + QLatin1Char('/') +
                                        SupportFolder::folderName);
}

bool Command::acceptsArguments(const QCommandLineParser &parser) const {
    return parser.positionalArguments().size() == positionalArgumentCount();
}

// The default never answers, so a command without a remote form always runs locally.
int Command::executeRemotely(const QCommandLineParser &, AutomationClient &, ConsoleStream &,
                             ConsoleStream &) {
    return notAnswered;
}

int Command::executeWithoutLibrary(const QCommandLineParser &, ConsoleStream &, ConsoleStream &) {
    return 0;
}

int Command::printAnsweredReport(const AutomationClient::Reply &reply,
                                 const std::function<bool(const QJsonDocument &)> &print,
                                 ConsoleStream &err) {
    // Not reached lets the caller run the command here instead.
    if (!reply.reached()) {
        return notAnswered;
    }
    if (!reply.answered()) {
        return fail(reply.message, err);
    }
    // Text that is not JSON parses to a null document; print decides whether that counts as
    // understood.
    if (!print(QJsonDocument::fromJson(reply.text(0).toUtf8()))) {
        return fail(QStringLiteral("The running Moorvane answered with something this "
                                   "command does not understand."),
                    err);
    }
    return 0;
}

void Command::passOnEarlierMessage(DockStore &store, ConsoleStream &err) {
    if (store.lastError()) {
        err << "moorvane: " << *store.lastError() << '\n';
        store.clearError();
    }
}

int Command::finish(const DockStore &store, const QString &done, ConsoleStream &out,
                    ConsoleStream &err) {
    // Any error left in the store after the command's work turns the run into a failure with
    // status 1.
    if (store.lastError()) {
        return fail(*store.lastError(), err);
    }
    out << done << '\n';
    return 0;
}

int Command::fail(const QString &message, ConsoleStream &err) {
    err << "moorvane: " << message << '\n';
    return 1;
}

} // namespace moorvane
