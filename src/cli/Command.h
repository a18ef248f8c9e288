#pragma once

#include "cli/ConsoleStream.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane {

class DockActions;
class LibraryAccess;
struct DockLibrary;

// One subcommand of `moorvane`, described as data: a row of CommandLine's table. Its code is
// in its own file (CommandHandlers.h). The library is reached through LibraryAccess, which
// opens nothing until the command asks, so that `--help` touches nothing.
struct Command {
    // Adds the command's own options and positional arguments to its parser.
    using Describe = void(QCommandLineParser &parser);
    // Runs the parsed command: the exit status; output goes to out, and a one-line message to
    // err on failure.
    using Run = int(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                    ConsoleStream &err);
    // Whether the positional arguments and options fit together.
    using Accepts = bool(const QCommandLineParser &parser);

    // The option of every command that can print JSON instead of text.
    static inline const QString jsonOption = QStringLiteral("json");

    QString name;
    // Its line in `moorvane --help`, and the description in its own help.
    QString summary;
    // The positional arguments after the options, as the usage line shows them (" NAME").
    QString usageArguments{};
    // How many positional arguments it takes, unless accepts says otherwise.
    qsizetype positionalArgumentCount = 0;
    Describe *describe = nullptr;
    Run *execute = nullptr;
    Accepts *accepts = nullptr;

    // Parses the arguments after the command's name and runs the command.
    int run(const QStringList &arguments, LibraryAccess &library, ConsoleStream &out,
            ConsoleStream &err) const;
    // The first half of run(): parses the arguments into parser, and gives the exit status
    // when they settle the run by themselves (help shown, or arguments refused); none when
    // the command is to run. Nothing outside the streams is touched.
    std::optional<int> parse(const QStringList &arguments, QCommandLineParser &parser,
                             ConsoleStream &out, ConsoleStream &err) const;

    // For the commands' own code:
    // The way to the library for a command that changes it, with a message from opening it
    // passed on; none, after saying why, when there is no way.
    static DockActions *actionsFor(LibraryAccess &library, ConsoleStream &err);
    // The saved library for a command that reads it; none, after saying why, when it cannot
    // be had. A message from opening it goes to note, for after the command's output.
    static std::optional<DockLibrary> read(LibraryAccess &library, ConsoleStream &err,
                                           QString *note);
    // Prints a failure of the command and returns 1.
    static int fail(const QString &message, ConsoleStream &err);
    // Passes on a message that is not the command's own result (a library kept aside, say).
    static void note(const QString &message, ConsoleStream &err);

private:
    bool acceptsArguments(const QCommandLineParser &parser) const;
};

} // namespace moorvane
