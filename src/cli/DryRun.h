#pragma once

#include "cli/ConsoleStream.h"
#include "cli/DockPreviews.h"

#include <QCommandLineParser>

namespace moorvane {

// `--dry-run` and `--json` of the commands that switch: the preview is printed and nothing is
// done.
class DryRun {
public:
    static void describe(QCommandLineParser &parser);
    static bool isRequested(const QCommandLineParser &parser);
    // `--json` means nothing without `--dry-run`: said, rather than silently switching.
    static bool optionsFit(const QCommandLineParser &parser);
    // Prints the preview, or why there is none, with the exit status of the switch it stands
    // for: a missing dock ends as a missing dock does, a dock that cannot be switched as a
    // failed switch does.
    static int report(const DockPreviews::Reply &reply, const QCommandLineParser &parser,
                      ConsoleStream &out, ConsoleStream &err);
};

} // namespace moorvane
