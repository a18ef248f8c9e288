#pragma once

#include "cli/Command.h"
#include "cli/ConsoleStream.h"

#include <QStringList>
#include <optional>

namespace moorvane {

// The `moorvane` executable's commands: finds the command named by the first argument and
// runs it; the library is opened only if the command needs it.
class CommandLine {
public:
    // arguments: everything after the program name.
    int run(const QStringList &arguments, LibraryAccess &library, ConsoleStream &out,
            ConsoleStream &err);

    // What run() decides from the arguments alone, before any command runs: the exit status
    // when they settle it (usage or help shown, an unknown command, arguments refused); none
    // when a command would run. Nothing outside the streams is touched.
    std::optional<int> check(const QStringList &arguments, ConsoleStream &out,
                             ConsoleStream &err) const;

private:
    QString usage() const;
    // The command the first argument names; none, with the exit status in settled, when the
    // first argument alone settles the run.
    const Command *commandFor(const QStringList &arguments, ConsoleStream &out, ConsoleStream &err,
                              int *settled) const;
};

} // namespace moorvane
