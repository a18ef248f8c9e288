/*
 * Adds --dry-run and --json to a switching command's parser and checks that they fit. It also
 * turns a preview reply into output and an exit status that match the switch the preview stands
 * for.
 */
#include "cli/DryRun.h"

#include "cli/Command.h"
#include "cli/SwitchPreviewText.h"
#include "cli/SwitchResult.h"
#include "cli/TerminalText.h"

namespace moorvane {

namespace {
const QString dryRunOption = QStringLiteral("dry-run");
} // namespace

void DryRun::describe(QCommandLineParser &parser) {
    parser.addOption(
        {dryRunOption, QStringLiteral("Show what the switch would do, and do nothing.")});
    parser.addOption(
        {Command::jsonOption, QStringLiteral("With --dry-run: print one JSON object.")});
}

bool DryRun::isRequested(const QCommandLineParser &parser) {
    return parser.isSet(dryRunOption);
}

bool DryRun::optionsFit(const QCommandLineParser &parser) {
    // False only for --json without --dry-run; --dry-run alone prints text.
    return !parser.isSet(Command::jsonOption) || parser.isSet(dryRunOption);
}

int DryRun::report(const DockPreviews::Reply &reply, const QCommandLineParser &parser,
                   ConsoleStream &out, ConsoleStream &err) {
    // Each kind but failed returns from its own case; failed breaks to the shared tail below and
    // ends with status 1.
    switch (reply.kind) {
    case DockPreviews::Reply::Kind::ready:
        // --json decides whether SwitchPreviewText prints the report as JSON or as text.
        SwitchPreviewText::print(reply.report, parser.isSet(Command::jsonOption), out);
        return 0;
    case DockPreviews::Reply::Kind::missing:
        err << "moorvane: " << TerminalText::escaped(reply.message) << '\n';
        return SwitchResult::missingExitStatus;
    case DockPreviews::Reply::Kind::refused:
        err << "moorvane: " << reply.message << '\n';
        return SwitchResult::failedExitStatus;
    case DockPreviews::Reply::Kind::failed:
        break;
    }
    err << "moorvane: " << TerminalText::escaped(reply.message) << '\n';
    return 1;
}

} // namespace moorvane
