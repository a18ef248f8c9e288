#include "support/TestRegistry.h"

#include "support/QuietOffscreen.h"

#include <QFileInfo>
#include <QString>
#include <cstdio>
#include <map>
#include <vector>

namespace moorvane::testing {

namespace {

// Filled while statics initialise, before main runs; a function-local static is built on first
// use, whatever order the files' statics come in.
std::map<QString, TestRun> &registeredTests() {
    static std::map<QString, TestRun> tests;
    return tests;
}

QString &runningTest() {
    static QString name;
    return name;
}

} // namespace

bool registerTest(const char *sourceFile, TestRun run) {
    registeredTests().emplace(QFileInfo(QString::fromLocal8Bit(sourceFile)).completeBaseName(),
                              run);
    return true;
}

int runTestObject(QObject &testObject, int argc, char *argv[]) {
    // QTest::qExec in its three steps: the filter goes in front of the log QtTest installs.
    QTest::qInit(&testObject, argc, argv);
    silenceOffscreenLimits();
    const int failures = QTest::qRun();
    QTest::qCleanup();
    return failures;
}

QStringList argumentsToRunAgain(const QStringList &testArguments) {
    return QStringList{runningTest()} + testArguments;
}

} // namespace moorvane::testing

// `program TEST [QtTest options…]` runs one test class; with no name, or an unknown one, it
// lists the names it holds.
int main(int argc, char *argv[]) {
    const auto &tests = moorvane::testing::registeredTests();
    const auto found = argc > 1 ? tests.find(QString::fromLocal8Bit(argv[1])) : tests.end();
    if (found == tests.end()) {
        std::fprintf(stderr, "Usage: %s TEST [QtTest options]\nTests:\n", argv[0]);
        for (const auto &test : tests) {
            std::fprintf(stderr, "  %s\n", qPrintable(test.first));
        }
        return 2;
    }
    moorvane::testing::runningTest() = found->first;
    // QtTest sees the program's name and the options, as it would in a program of its own.
    std::vector<char *> arguments{argv[0]};
    arguments.insert(arguments.end(), argv + 2, argv + argc);
    arguments.push_back(nullptr);
    return found->second(argc - 1, arguments.data());
}
