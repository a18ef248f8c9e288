#pragma once

#include "cli/Command.h"

namespace moorvane {

// `moorvane next`: switches to the dock after the active one in the library's order,
// wrapping round, through the running application when there is one.
class NextCommand : public Command {
public:
    QString name() const override { return QStringLiteral("next"); }
    QString summary() const override;

protected:
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                ConsoleStream &err) override;
};

} // namespace moorvane
