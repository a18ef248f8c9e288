#pragma once

#include "cli/ConsoleStream.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace moorvane {

class LibraryAccess;

// One subcommand of `moorvane`. The library is reached through LibraryAccess, which opens
// nothing until the command asks, so that `--help` touches nothing.
class Command {
public:
    virtual ~Command() = default;

    virtual QString name() const = 0;
    virtual QString summary() const = 0;

    // Parses the arguments after the command's name and runs the command. Returns the exit
    // status; output goes to out, and a one-line message to err on failure.
    int run(const QStringList &arguments, LibraryAccess &library, ConsoleStream &out,
            ConsoleStream &err);

protected:
    // The positional arguments after the options, as the usage line shows them (" NAME").
    virtual QString usageArguments() const { return {}; }
    virtual qsizetype positionalArgumentCount() const { return 0; }
    // Whether the positional arguments and options fit together.
    virtual bool acceptsArguments(const QCommandLineParser &parser) const;
    // Adds the command's own options and positional arguments.
    virtual void describe(QCommandLineParser &parser) const = 0;
    virtual int execute(const QCommandLineParser &parser, LibraryAccess &library,
                        ConsoleStream &out, ConsoleStream &err) = 0;

    // Prints a failure of the command and returns 1.
    static int fail(const QString &message, ConsoleStream &err);
    // Passes on a message that is not the command's own result (a library kept aside, say).
    static void note(const QString &message, ConsoleStream &err);
};

} // namespace moorvane
