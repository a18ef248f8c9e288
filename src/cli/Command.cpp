/*
 * Gives every subcommand the same run: parse its arguments, answer help or a usage error itself,
 * and only then execute. Exit codes are 2 for bad arguments, 0 for help and 1 from fail; every
 * failure message goes to err as one escaped line after "moorvane:".
 */
#include "cli/Command.h"

#include "cli/LibraryAccess.h"
#include "cli/TerminalText.h"

namespace moorvane {

int Command::run(const QStringList &arguments, LibraryAccess &library, ConsoleStream &out,
                 ConsoleStream &err) const {
    QCommandLineParser parser;
    // A value means parsing already settled the exit code, so execute is not called.
    if (const std::optional<int> settled = parse(arguments, parser, out, err)) {
        return *settled;
    }
    return execute(parser, library, out, err);
}

std::optional<int> Command::parse(const QStringList &arguments, QCommandLineParser &parser,
                                  ConsoleStream &out, ConsoleStream &err) const {
    parser.setApplicationDescription(summary);
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Show this help."));
    parser.addOption(help);
    if (describe) {
        describe(parser);
    }

    QStringList argv = arguments;
    // QCommandLineParser takes the first element as the program's name, so the command's full name
    // fills that place.
    argv.prepend(QStringLiteral("moorvane ") + name);
    if (!parser.parse(argv)) {
        err << "moorvane " << name << ": " << parser.errorText() << '\n';
        return 2;
    }
    if (parser.isSet(help)) {
        // Qt names the program by the path it was started with; users type "moorvane".
        QString text = parser.helpText();
        // Replaces only the first line, up to its first newline, and keeps the option list below
        // it.
        text.replace(0, text.indexOf(QLatin1Char('\n')),
                     QStringLiteral("Usage: moorvane %1 [options]%2").arg(name, usageArguments));
        out << text;
        return 0;
    }
    // Checked after help, so --help works even with the wrong number of arguments.
    if (!acceptsArguments(parser)) {
        err << "moorvane " << name << ": expected "
            << (usageArguments.isEmpty() ? QStringLiteral("no arguments")
                                         : usageArguments.trimmed())
            << "; see moorvane " << name << " --help" << '\n';
        return 2;
    }
    return std::nullopt;
}

bool Command::acceptsArguments(const QCommandLineParser &parser) const {
    // A command's own check replaces the count; otherwise the count must match exactly, neither
    // more nor fewer.
    if (accepts) {
        return accepts(parser);
    }
    return parser.positionalArguments().size() == positionalArgumentCount;
}

DockActions *Command::actionsFor(LibraryAccess &library, ConsoleStream &err) {
    QString opening;
    const StoreResult<DockActions *> actions = library.actions(&opening);
    if (!actions.ok()) {
        fail(actions.error(), err);
        return nullptr;
    }
    // A notice from opening the library is printed only once the actions are there; on failure
    // only the error is.
    note(opening, err);
    return actions.value();
}

std::optional<DockLibrary> Command::read(LibraryAccess &library, ConsoleStream &err,
                                         QString *note) {
    // note is passed on untouched, for the caller to print.
    const StoreResult<DockLibrary> saved = library.read(note);
    if (!saved.ok()) {
        fail(saved.error(), err);
        return std::nullopt;
    }
    return saved.value();
}

int Command::fail(const QString &message, ConsoleStream &err) {
    // One line, whatever the names and paths in it hold.
    err << "moorvane: " << TerminalText::escaped(message) << '\n';
    return 1;
}

void Command::note(const QString &message, ConsoleStream &err) {
    // An empty message prints nothing, so callers may pass a notice that may be empty.
    if (!message.isEmpty()) {
        err << "moorvane: " << TerminalText::escaped(message) << '\n';
    }
}

} // namespace moorvane
