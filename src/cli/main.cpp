#include "cli/CommandLine.h"
#include "cli/ConsoleStream.h"
#include "cli/LibraryAccess.h"
#include "cli/SiblingProgram.h"

#include <QString>
#include <QStringList>
#include <cstdio>

// `moorvane`: with no command it becomes the long-running application, installed beside it;
// with one it runs the command and exits.
int main(int argc, char *argv[]) {
    if (argc == 1) {
        return moorvane::SiblingProgram::become("moorvane-app", argv);
    }
    // A one-shot command reads and writes files and exits: it needs no event loop, so no
    // application object is made for it (the bus makes one when it is needed).
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    moorvane::ConsoleStream out(stdout);
    moorvane::ConsoleStream err(stderr);
    moorvane::LibraryAccess library;
    return moorvane::CommandLine().run(arguments, library, out, err);
}
