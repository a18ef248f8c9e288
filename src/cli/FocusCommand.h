#pragma once

#include "cli/Command.h"

namespace moorvane {

// `moorvane focus DOCK` and `moorvane focus --end`: the hook for a Focus mode. Turning on
// with a dock remembers the dock to return to and switches; ending returns to it, once.
class FocusCommand : public Command {
public:
    QString name() const override { return QStringLiteral("focus"); }
    QString summary() const override;

protected:
    QString usageArguments() const override { return QStringLiteral(" [DOCK | --end]"); }
    // One dock, or none with --end.
    bool acceptsArguments(const QCommandLineParser &parser) const override;
    void describe(QCommandLineParser &parser) const override;
    int execute(const QCommandLineParser &parser, LibraryAccess &library, ConsoleStream &out,
                ConsoleStream &err) override;
};

} // namespace moorvane
