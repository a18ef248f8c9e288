#pragma once

#include "app/Command.h"
#include "app/ConsoleStream.h"

#include <QStringList>
#include <memory>
#include <vector>

namespace moorvane {

// The `moorvane` executable's commands: finds the command named by the first argument and
// runs it against services opened on first need.
class CommandLine {
public:
    CommandLine();

    // arguments: everything after the program name.
    int run(const QStringList &arguments, const Command::ServicesProvider &services,
            ConsoleStream &out, ConsoleStream &err);

private:
    QString usage() const;

    std::vector<std::unique_ptr<Command>> m_commands;
};

} // namespace moorvane
