/*
 * Maps the first argument to one row of a fixed table of twelve commands, and hands the remaining
 * arguments to that row. commandFor settles the cases the first argument decides alone: no
 * arguments, a request for help, or an unknown name. run then lets the Command parse and execute,
 * while check stops after parsing. The one table feeds usage, run and check, so its order is also
 * the order of the help listing.
 */
#include "cli/CommandLine.h"

#include "cli/CommandHandlers.h"
#include "cli/TerminalText.h"

#include <array>

namespace moorvane {

namespace {

using namespace commands;

// Every command, in the order the usage lists them.
const std::array<Command, 12> &table() {
    // Built on the first call and kept for the program's life, so the pointers commandFor returns
    // stay valid. Only focus sets accepts; current and quit have no describe.
    static const std::array<Command, 12> commands{{
        {QStringLiteral("status"),
         QStringLiteral("Show the active dock and whether the Dock shows it."),
         {},
         0,
         describeStatus,
         runStatus},
        {QStringLiteral("list"),
         QStringLiteral("List the docks, marking the active one with * and those holding "
                        "applications that cannot be found."),
         {},
         0,
         describeList,
         runList},
        {QStringLiteral("capture"),
         QStringLiteral("Save what the Dock shows now as a new dock, and mark it active."),
         QStringLiteral(" NAME"), 1, describeCapture, runCapture},
        {QStringLiteral("export"), QStringLiteral("Write every dock, or one dock, to a JSON file."),
         QStringLiteral(" FILE"), 1, describeExport, runExport},
        {QStringLiteral("import"), QStringLiteral("Add the docks of a dock or library file."),
         QStringLiteral(" FILE"), 1, describeImport, runImport},
        {QStringLiteral("use"), QStringLiteral("Switch the Dock to a dock."),
         QStringLiteral(" DOCK"), 1, describeUse, runUse},
        {QStringLiteral("next"),
         QStringLiteral("Switch the Dock to the next dock in the list."),
         {},
         0,
         describeNext,
         runNext},
        {QStringLiteral("current"),
         QStringLiteral("Print the name of the dock on the Dock, if any."),
         {},
         0,
         nullptr,
         runCurrent},
        {QStringLiteral("focus"),
         QStringLiteral("Use a dock while a Focus is on; --end goes back to the one before."),
         QStringLiteral(" [DOCK | --end]"), 1, describeFocus, runFocus, acceptsFocus},
        {QStringLiteral("backups"),
         QStringLiteral("List the backups of the Dock, newest first."),
         {},
         0,
         describeBackups,
         runBackups},
        {QStringLiteral("restore"), QStringLiteral("Put a backup of the Dock back."),
         QStringLiteral(" BACKUP"), 1, describeRestore, runRestore},
        {QStringLiteral("quit"),
         QStringLiteral("Quit the running Moorvane application."),
         {},
         0,
         nullptr,
         runQuit},
    }};
    return commands;
}

} // namespace

QString CommandLine::usage() const {
    QString text = QStringLiteral("Usage: moorvane COMMAND [--help] [options]\n\n"
                                  "Keeps several layouts of the Dock and switches between them."
                                  "\n\nCommands:\n");
    for (const Command &command : table()) {
        // A field width of -8 left-aligns and pads the name, so "list" becomes "list    ". With
        // the two leading and two middle spaces, every summary then starts at column 12, as long
        // as names stay within 8 characters.
        text += QStringLiteral("  %1  %2\n").arg(command.name, -8).arg(command.summary);
    }
    return text;
}

int CommandLine::run(const QStringList &arguments, LibraryAccess &library, ConsoleStream &out,
                     ConsoleStream &err) {
    // commandFor writes it on each path that returns no command.
    int settled = 0;
    const Command *const command = commandFor(arguments, out, err, &settled);
    if (!command) {
        return settled;
    }
    // mid(1) drops the command's name, so the command's parser sees only its own options and
    // arguments.
    return command->run(arguments.mid(1), library, out, err);
}

std::optional<int> CommandLine::check(const QStringList &arguments, ConsoleStream &out,
                                      ConsoleStream &err) const {
    int settled = 0;
    const Command *const command = commandFor(arguments, out, err, &settled);
    if (!command) {
        return settled;
    }
    // A throwaway parser: check only reports whether the arguments settle the run, and keeps
    // nothing of the parse.
    QCommandLineParser parser;
    return command->parse(arguments.mid(1), parser, out, err);
}

const Command *CommandLine::commandFor(const QStringList &arguments, ConsoleStream &out,
                                       ConsoleStream &err, int *settled) const {
    // No command at all is a usage error: the usage goes to standard error with status 2. An
    // asked-for help goes to standard output with 0.
    if (arguments.isEmpty()) {
        err << usage();
        *settled = 2;
        return nullptr;
    }
    const QString &name = arguments.first();
    if (name == QLatin1String("--help") || name == QLatin1String("-h") ||
        name == QLatin1String("help")) {
        out << usage();
        *settled = 0;
        return nullptr;
    }
    for (const Command &command : table()) {
        // Matched exactly and case-sensitively; the address returned points into the static table.
        if (command.name == name) {
            return &command;
        }
    }
    // The name is the user's own text, so it goes through TerminalText::escaped before printing.
    err << "moorvane: unknown command \"" << TerminalText::escaped(name)
        << "\"; see moorvane --help" << '\n';
    *settled = 2;
    return nullptr;
}

} // namespace moorvane
