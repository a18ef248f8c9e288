/*
 * Declares the quit command. It states that it opens no library and that it asks the running
 * application, and it supplies a remote path and a path without a library beside execute.
 */
#pragma once

#include "app/Command.h"

namespace moorvane {

// `moorvane quit`: asks the running application to end, after saving the library.
class QuitCommand : public Command {
public:
    QString name() const override { return QStringLiteral("quit"); }
    QString summary() const override;

protected:
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, AppServices &services, ConsoleStream &out,
                ConsoleStream &err) override;
    bool opensLibrary() const override { return false; }
    int executeWithoutLibrary(const QCommandLineParser &parser, ConsoleStream &out,
                              ConsoleStream &err) override;
    bool asksRunningApplication() const override { return true; }
    int executeRemotely(const QCommandLineParser &parser, AutomationClient &client,
                        ConsoleStream &out, ConsoleStream &err) override;
};

} // namespace moorvane
