#pragma once

#include "cli/Command.h"

namespace moorvane {

// `moorvane current`: prints the name of the dock the Dock shows, or nothing when it shows
// none of them (no active dock, or the Dock was changed by hand since).
class CurrentCommand : public Command {
public:
    QString name() const override { return QStringLiteral("current"); }
    QString summary() const override;

protected:
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                ConsoleStream &err) override;
};

} // namespace moorvane
