#include "cli/CommandLine.h"
#include "cli/ConsoleStream.h"
#include "cli/LibraryAccess.h"
#include "cli/SiblingProgram.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <unistd.h>

namespace {

// Typed in a terminal with no display to show it on (an ssh session, a console), `moorvane`
// alone would start an application nobody sees that never returns: the person more likely
// wanted a command.
bool typedWithoutDisplay() {
    return ::isatty(STDIN_FILENO) && qEnvironmentVariableIsEmpty("DISPLAY") &&
           qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
           qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

} // namespace

// `moorvane`: with no command it becomes the long-running application, installed beside it;
// with one it runs the command and exits.
int main(int argc, char *argv[]) {
    moorvane::ConsoleStream out(stdout);
    moorvane::ConsoleStream err(stderr);
    moorvane::LibraryAccess library;
    if (argc == 1 && typedWithoutDisplay()) {
        const int status = moorvane::CommandLine().run({}, library, out, err);
        err << "\nThere is no display here, so Moorvane's application was not started. To run "
               "it anyway, for its commands and its automation on the session bus:\n"
               "  QT_QPA_PLATFORM=offscreen moorvane &\n";
        return status;
    }
    if (argc == 1) {
        return moorvane::SiblingProgram::become("moorvane-app", argv);
    }
    // A one-shot command reads and writes files and exits: it needs no event loop, so no
    // application object is made for it (the bus makes one when it is needed).
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return moorvane::CommandLine().run(arguments, library, out, err);
}
