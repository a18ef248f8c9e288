#pragma once

#include "cli/Command.h"

namespace moorvane {

// `moorvane restore BACKUP`: puts a backup of the Dock back, by a name `moorvane backups`
// lists or "latest", after backing up the Dock it replaces.
class RestoreCommand : public Command {
public:
    QString name() const override { return QStringLiteral("restore"); }
    QString summary() const override;

protected:
    QString usageArguments() const override;
    qsizetype positionalArgumentCount() const override { return 1; }
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                ConsoleStream &err) override;
};

} // namespace moorvane
