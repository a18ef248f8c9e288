#pragma once

#include "cli/Command.h"

namespace moorvane {

// `moorvane capture NAME`: a new dock of what the Dock shows now, recorded as the active dock.
class CaptureCommand : public Command {
public:
    QString name() const override { return QStringLiteral("capture"); }
    QString summary() const override;

protected:
    QString usageArguments() const override;
    qsizetype positionalArgumentCount() const override { return 1; }
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                ConsoleStream &err) override;
};

} // namespace moorvane
