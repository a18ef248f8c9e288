#pragma once

#include "cli/Command.h"

namespace moorvane {

// `moorvane status`: the live Dock's layout signature, the active dock, and whether the real
// Dock shows it.
class StatusCommand : public Command {
public:
    QString name() const override { return QStringLiteral("status"); }
    QString summary() const override;

protected:
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                ConsoleStream &err) override;
};

} // namespace moorvane
