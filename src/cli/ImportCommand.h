#pragma once

#include "cli/Command.h"

namespace moorvane {

// `moorvane import FILE`: adds the docks of a dock or library file.
class ImportCommand : public Command {
public:
    QString name() const override { return QStringLiteral("import"); }
    QString summary() const override;

protected:
    QString usageArguments() const override;
    qsizetype positionalArgumentCount() const override { return 1; }
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                ConsoleStream &err) override;
};

} // namespace moorvane
