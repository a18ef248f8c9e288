#include "platform/linux/system/LinuxProcessRunner.h"

#include <QProcess>

namespace moorvane {

platform::ProcessRunner::Result LinuxProcessRunner::run(const QString &program,
                                                        const QStringList &arguments) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForStarted(-1)) {
        return Result{false, process.errorString(), 0, {}, {}};
    }
    process.waitForFinished(-1);
    // For a program ended by a signal, Qt reports the signal's number as the exit code.
    return Result{true,
                  {},
                  process.exitCode(),
                  process.readAllStandardOutput(),
                  process.readAllStandardError()};
}

} // namespace moorvane
