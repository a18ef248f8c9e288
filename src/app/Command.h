#pragma once

#include "app/AutomationClient.h"
#include "app/ConsoleStream.h"

#include <QCommandLineParser>
#include <QJsonDocument>
#include <QString>
#include <QStringList>
#include <functional>

namespace moorvane {

class AppServices;
class DockStore;

// One subcommand of the `moorvane` executable. The services (and with them the store and its
// lock) are opened only when a command needs them, so that `--help` touches nothing.
class Command {
public:
    using ServicesProvider = std::function<AppServices &()>;

    virtual ~Command() = default;

    virtual QString name() const = 0;
    virtual QString summary() const = 0;

    // Parses the arguments after the command's name and runs the command. Returns the exit
    // status; output goes to out, and a one-line message to err on failure.
    int run(const QStringList &arguments, const ServicesProvider &services, ConsoleStream &out,
            ConsoleStream &err);

protected:
    // The positional arguments after the options, as the usage line shows them (" NAME").
    virtual QString usageArguments() const { return {}; }
    virtual qsizetype positionalArgumentCount() const { return 0; }
    // Whether the positional arguments and options fit together.
    virtual bool acceptsArguments(const QCommandLineParser &parser) const;
    // Adds the command's own options and positional arguments.
    virtual void describe(QCommandLineParser &parser) const = 0;
    virtual int execute(const QCommandLineParser &parser, AppServices &services, ConsoleStream &out,
                        ConsoleStream &err) = 0;

    // Commands the running application can answer, when one holds the library, instead of
    // this process opening it. notAnswered means nobody answered: the command then runs here.
    static constexpr int notAnswered = -1;
    virtual bool asksRunningApplication() const { return false; }
    // A command with nothing to do in this process when no application answered says so here,
    // without opening the library.
    virtual bool opensLibrary() const { return true; }
    virtual int executeWithoutLibrary(const QCommandLineParser &parser, ConsoleStream &out,
                                      ConsoleStream &err);
    virtual int executeRemotely(const QCommandLineParser &parser, AutomationClient &client,
                                ConsoleStream &out, ConsoleStream &err);

    // For commands that change the library: a message left from opening it (a library kept
    // aside, say) is passed on as a note and cleared, so that what remains afterwards is the
    // command's own failure.
    static void passOnEarlierMessage(DockStore &store, ConsoleStream &err);
    // Prints what was done and returns 0, or the store's message and 1 when it failed.
    static int finish(const DockStore &store, const QString &done, ConsoleStream &out,
                      ConsoleStream &err);
    // Prints the JSON report the running application answered with; notAnswered when it was
    // not reached, 1 with a message when it refused or answered something else.
    static int printAnsweredReport(const AutomationClient::Reply &reply,
                                   const std::function<bool(const QJsonDocument &)> &print,
                                   ConsoleStream &err);
    // Whether a process (the running application, usually) holds the library's lock now.
    static bool isLibraryHeldElsewhere();
    // Prints a failure of the command and returns 1.
    static int fail(const QString &message, ConsoleStream &err);
};

} // namespace moorvane
