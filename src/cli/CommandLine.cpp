#include "cli/CommandLine.h"

#include "cli/BackupsCommand.h"
#include "cli/CaptureCommand.h"
#include "cli/CurrentCommand.h"
#include "cli/ExportCommand.h"
#include "cli/FocusCommand.h"
#include "cli/ImportCommand.h"
#include "cli/ListCommand.h"
#include "cli/NextCommand.h"
#include "cli/QuitCommand.h"
#include "cli/RestoreCommand.h"
#include "cli/StatusCommand.h"
#include "cli/TerminalText.h"
#include "cli/UseCommand.h"

namespace moorvane {

CommandLine::CommandLine() {
    m_commands.push_back(std::make_unique<StatusCommand>());
    m_commands.push_back(std::make_unique<ListCommand>());
    m_commands.push_back(std::make_unique<CaptureCommand>());
    m_commands.push_back(std::make_unique<ExportCommand>());
    m_commands.push_back(std::make_unique<ImportCommand>());
    m_commands.push_back(std::make_unique<UseCommand>());
    m_commands.push_back(std::make_unique<NextCommand>());
    m_commands.push_back(std::make_unique<CurrentCommand>());
    m_commands.push_back(std::make_unique<FocusCommand>());
    m_commands.push_back(std::make_unique<BackupsCommand>());
    m_commands.push_back(std::make_unique<RestoreCommand>());
    m_commands.push_back(std::make_unique<QuitCommand>());
}

QString CommandLine::usage() const {
    QString text = QStringLiteral("Usage: moorvane COMMAND [--help] [options]\n\n"
                                  "Keeps several layouts of the Dock and switches between them."
                                  "\n\nCommands:\n");
    for (const auto &command : m_commands) {
        text += QStringLiteral("  %1  %2\n").arg(command->name(), -8).arg(command->summary());
    }
    return text;
}

int CommandLine::run(const QStringList &arguments, LibraryAccess &library, ConsoleStream &out,
                     ConsoleStream &err) {
    int settled = 0;
    Command *const command = commandFor(arguments, out, err, &settled);
    if (!command) {
        return settled;
    }
    return command->run(arguments.mid(1), library, out, err);
}

std::optional<int> CommandLine::check(const QStringList &arguments, ConsoleStream &out,
                                      ConsoleStream &err) const {
    int settled = 0;
    const Command *const command = commandFor(arguments, out, err, &settled);
    if (!command) {
        return settled;
    }
    QCommandLineParser parser;
    return command->parse(arguments.mid(1), parser, out, err);
}

Command *CommandLine::commandFor(const QStringList &arguments, ConsoleStream &out,
                                 ConsoleStream &err, int *settled) const {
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
    for (const auto &command : m_commands) {
        if (command->name() == name) {
            return command.get();
        }
    }
    err << "moorvane: unknown command \"" << TerminalText::escaped(name)
        << "\"; see moorvane --help" << '\n';
    *settled = 2;
    return nullptr;
}

} // namespace moorvane
