#pragma once

#include "cli/Command.h"

namespace moorvane {

// `moorvane list`: the docks in library order, with their colours, the active one marked.
class ListCommand : public Command {
public:
    QString name() const override { return QStringLiteral("list"); }
    QString summary() const override;

protected:
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                ConsoleStream &err) override;
};

} // namespace moorvane
