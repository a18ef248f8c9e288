#include "app/AppServices.h"
#include "app/CommandLine.h"
#include "app/ConsoleStream.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unistd.h>

namespace {

// `moorvane` with no command becomes the long-running application, a program of its own next to
// this one, so that the one-shot commands never load the libraries it needs. The path is this
// executable's own folder, never one taken from the environment.
int becomeApplication(char *argv0) {
    const QString self = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    const QByteArray application =
        QFile::encodeName(QFileInfo(self).absolutePath() + QStringLiteral("/moorvane-app"));
    char *arguments[] = {argv0, nullptr};
    ::execv(application.constData(), arguments);
    moorvane::ConsoleStream err(stderr);
    err << "moorvane: cannot start " << QFile::decodeName(application) << ": "
        << QString::fromLocal8Bit(std::strerror(errno)) << '\n';
    return 1;
}

} // namespace

int main(int argc, char *argv[]) {
    if (argc == 1) {
        return becomeApplication(argv[0]);
    }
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
