/*
 * Checks that LinuxProcessRunner::run starts a program directly with a given argument list, waits
 * for it and returns a Result holding whether it started, any launch error, the exit status and
 * the two output streams kept apart. Table-driven cases in run_data feed run.
 * missingProgramIsNotStarted expects started false and a non-empty launchError when the program is
 * absent or not executable. largeOutputIsReadWhole checks that both pipes are drained while the
 * child is still writing.
 */
#include "platform/linux/system/LinuxProcessRunner.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QTest>
#include <csignal>

using moorvane::LinuxProcessRunner;
using Result = moorvane::platform::ProcessRunner::Result;

class TestLinuxProcessRunner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void run_data();
    void run();
    void missingProgramIsNotStarted_data();
    void missingProgramIsNotStarted();
    void largeOutputIsReadWhole();
};

// exitStatus holds the exit code for a normal exit and the signal number when the child is ended
// by a signal, as the last row shows.
void TestLinuxProcessRunner::run_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitStatus");
    QTest::addColumn<QByteArray>("standardOutput");
    QTest::addColumn<QByteArray>("standardError");

    const QString shell = QStringLiteral("/bin/sh");
    const QString dashC = QStringLiteral("-c");
    QTest::newRow("success") << QStringLiteral("/bin/true") << QStringList() << 0 << QByteArray()
                             << QByteArray();
    QTest::newRow("failure") << QStringLiteral("/bin/false") << QStringList() << 1 << QByteArray()
                             << QByteArray();
    QTest::newRow("exit code and standard error")
        << shell << QStringList{dashC, QStringLiteral("echo err >&2; exit 2")} << 2 << QByteArray()
        << QByteArray("err\n");
    QTest::newRow("both streams kept apart")
        << shell << QStringList{dashC, QStringLiteral("echo out; echo err >&2; echo more")} << 0
        << QByteArray("out\nmore\n") << QByteArray("err\n");
    // /bin/echo joins its arguments with single spaces, so the quotes and the inner space come
    // back unchanged only if each argument reached the program whole and no shell split or
    // unquoted them.
    QTest::newRow("spaces and quotes")
        << QStringLiteral("/bin/echo")
        << QStringList{QStringLiteral("a b"), QStringLiteral("\"c\""), QStringLiteral("'d'")} << 0
        << QByteArray("a b \"c\" 'd'\n") << QByteArray();
    // Each of these characters would be expanded by a shell; the output shows them exactly as
    // given.
    QTest::newRow("shell characters stay text")
        << QStringLiteral("/bin/echo")
        << QStringList{QStringLiteral("$HOME"), QStringLiteral("`id`;"), QStringLiteral("*"),
                       QStringLiteral("a\\nb")}
        << 0 << QByteArray("$HOME `id`; * a\\nb\n") << QByteArray();
    // printf reuses "[%s]" for each remaining argument: the null QString arrives as an empty
    // argument, giving "[]", and the accented text comes back as its UTF-8 bytes, with no newline
    // at the end.
    QTest::newRow("empty and unicode arguments")
        << QStringLiteral("/usr/bin/printf")
        << QStringList{QStringLiteral("[%s]"), QString(), QStringLiteral("é ü")} << 0
        << QByteArray("[][é ü]") << QByteArray();
    // cat with no arguments reads standard input, so it exits with 0 and no output only if that
    // input ends at once instead of staying open.
    QTest::newRow("no input to wait for")
        << QStringLiteral("/bin/cat") << QStringList() << 0 << QByteArray() << QByteArray();
    // The shell sends SIGTERM to itself, so the expected status is that signal's number.
    QTest::newRow("ended by a signal")
        << shell << QStringList{dashC, QStringLiteral("kill -TERM $$")} << int(SIGTERM)
        << QByteArray() << QByteArray();
}

void TestLinuxProcessRunner::run() {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitStatus);
    QFETCH(QByteArray, standardOutput);
    QFETCH(QByteArray, standardError);
    const Result result = LinuxProcessRunner().run(program, arguments);
    QVERIFY(result.started);
    QVERIFY(result.launchError.isEmpty());
    QCOMPARE(result.exitStatus, exitStatus);
    QCOMPARE(result.standardOutput, standardOutput);
    QCOMPARE(result.standardError, standardError);
}

void TestLinuxProcessRunner::missingProgramIsNotStarted_data() {
    QTest::addColumn<QString>("program"); // relative to a temporary folder when not absolute

    QTest::newRow("no such file") << QStringLiteral("/nonexistent/moorvane-no-such-program");
    // A relative name is turned into a file in the temporary folder, holding a valid script but
    // without execute permission.
    QTest::newRow("not executable") << QStringLiteral("plain.txt");
}

void TestLinuxProcessRunner::missingProgramIsNotStarted() {
    QFETCH(QString, program);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Only the relative row gets a file; a file written through QFile is given no execute bits, so
    // permission is the only reason the launch can fail.
    if (!program.startsWith(QLatin1Char('/'))) {
        program = dir.filePath(program);
        QFile file(program);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write("#!/bin/sh\nexit 0\n") > 0);
    }
    // The argument is never used; a failed launch must leave both streams empty as well.
    const Result result = LinuxProcessRunner().run(program, {QStringLiteral("ignored")});
    QVERIFY(!result.started);
    QVERIFY(!result.launchError.isEmpty());
    QVERIFY(result.standardOutput.isEmpty());
    QVERIFY(result.standardError.isEmpty());
}

void TestLinuxProcessRunner::largeOutputIsReadWhole() {
    // Far past a pipe's buffer: a runner that waits before reading would never return.
    const Result result = LinuxProcessRunner().run(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"),
         QStringLiteral("head -c 3000000 /dev/zero; head -c 2000000 /dev/zero >&2")});
    QVERIFY(result.started);
    QCOMPARE(result.exitStatus, 0);
    // head -c counts bytes, so each stream must hold exactly the number of zero bytes written to
    // it.
    QCOMPARE(result.standardOutput.size(), 3000000);
    QCOMPARE(result.standardError.size(), 2000000);
}

MOORVANE_TEST_GUILESS_MAIN(TestLinuxProcessRunner)
#include "tst_linux_process_runner.moc"
