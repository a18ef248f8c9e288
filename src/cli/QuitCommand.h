#pragma once

#include "cli/Command.h"

namespace moorvane {

// `moorvane quit`: asks the running application to end, after saving the library.
class QuitCommand : public Command {
public:
    QString name() const override { return QStringLiteral("quit"); }
    QString summary() const override;

protected:
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                ConsoleStream &err) override;
};

} // namespace moorvane
