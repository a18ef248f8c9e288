#pragma once

#include "cli/Command.h"

namespace moorvane {

// `moorvane backups`: the backups of the Dock Moorvane wrote before changing it, newest first,
// with their time and tiles, by the names `moorvane restore` takes.
class BackupsCommand : public Command {
public:
    QString name() const override { return QStringLiteral("backups"); }
    QString summary() const override;

protected:
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                ConsoleStream &err) override;
};

} // namespace moorvane
