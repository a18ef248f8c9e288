#pragma once

// A program run to its end as a user runs it from a shell: how it ended and what it printed.

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <QTest>

namespace moorvane::testing {

struct Run {
    // -1 when the program crashed or did not end in time.
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// A program still running after the time is killed, so that a hang fails the test instead of
// outliving it.
inline Run runProgram(const QString &program, const QStringList &arguments,
                      const QProcessEnvironment &environment, int timeoutMs = 30000) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            process.readAllStandardOutput(), process.readAllStandardError()};
}

// What a program the test kept running said on its error channel (read it with the channels
// kept apart, as QProcess does unless told otherwise): into the test's log when the test
// failed, where it tells why; a passing test's log stays without it.
inline void logErrorsIfFailed(QProcess &program) {
    const QByteArray errors = program.readAllStandardError();
    if (QTest::currentTestFailed() && !errors.isEmpty()) {
        qInfo("%s", errors.constData());
    }
}

} // namespace moorvane::testing
