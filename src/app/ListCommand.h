#pragma once

#include "app/Command.h"

namespace moorvane {

// `moorvane list`: the docks in library order, with their colours, the active one marked.
class ListCommand : public Command {
public:
    QString name() const override { return QStringLiteral("list"); }
    QString summary() const override;

protected:
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, AppServices &services, ConsoleStream &out,
                ConsoleStream &err) override;
    bool asksRunningApplication() const override { return true; }
    int executeRemotely(const QCommandLineParser &parser, AutomationClient &client,
                        ConsoleStream &out, ConsoleStream &err) override;
};

} // namespace moorvane
