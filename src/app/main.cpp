#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "app/ConsoleStream.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <memory>

// The command line: `moorvane COMMAND` becomes this program.
int main(int argc, char *argv[]) {
    // A one-shot command reads and writes files and exits: it needs no event loop, so no
    // application object is made for it, which keeps its start-up to the work it does.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }

    moorvane::ConsoleStream out(stdout);
    moorvane::ConsoleStream err(stderr);
    std::unique_ptr<moorvane::AppServices> services;
    const auto provider = [&services]() -> moorvane::AppServices & {
        if (!services) {
            services = std::make_unique<moorvane::AppServices>();
        }
        return *services;
    };
    return moorvane::CommandLine().run(arguments, provider, out, err);
}
