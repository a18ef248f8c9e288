#pragma once

#include "cli/Command.h"
#include "cli/ConsoleStream.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace moorvane {

// The `moorvane` executable's commands: finds the command named by the first argument and
// runs it; the library is opened only if the command needs it.
class CommandLine {
public:
    CommandLine();

    // arguments: everything after the program name.
    int run(const QStringList &arguments, LibraryAccess &library, ConsoleStream &out,
            ConsoleStream &err);

private:
    QString usage() const;

    std::vector<std::unique_ptr<Command>> m_commands;
};

} // namespace moorvane
