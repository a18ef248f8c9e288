#pragma once

#include "cli/Command.h"

namespace moorvane {

// `moorvane export [--dock DOCK] FILE`: the whole library, or one dock, as a JSON file.
class ExportCommand : public Command {
public:
    QString name() const override { return QStringLiteral("export"); }
    QString summary() const override;

protected:
    QString usageArguments() const override;
    qsizetype positionalArgumentCount() const override { return 1; }
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                ConsoleStream &err) override;
};

} // namespace moorvane
