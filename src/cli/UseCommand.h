#pragma once

#include "cli/Command.h"

namespace moorvane {

// `moorvane use DOCK`: switches the Dock to a dock named by its name or id, through the
// running application when there is one.
class UseCommand : public Command {
public:
    QString name() const override { return QStringLiteral("use"); }
    QString summary() const override;

protected:
    QString usageArguments() const override { return QStringLiteral(" DOCK"); }
    qsizetype positionalArgumentCount() const override { return 1; }
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                ConsoleStream &err) override;

private:
    static int preview(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                       ConsoleStream &err);
};

} // namespace moorvane
