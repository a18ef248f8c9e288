#pragma once

#include "app/Command.h"

namespace moorvane {

// `moorvane status`: the live Dock's layout signature, the active dock, and whether the real
// Dock shows it.
class StatusCommand : public Command {
public:
    QString name() const override { return QStringLiteral("status"); }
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
