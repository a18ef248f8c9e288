#pragma once

// Each folder of tests builds into one program that holds all of its test classes, so the
// suite compiles and links a dozen programs instead of one per file. CTest still runs every
// class in a process of its own (the program's first argument names it), so a class keeps
// its own application object, environment and static state, as with QTEST_MAIN.
//
// A test file ends with MOORVANE_TEST_MAIN, MOORVANE_TEST_GUILESS_MAIN or
// MOORVANE_TEST_APPLESS_MAIN in place of QtTest's macro of the same kind; the class is
// registered under its file's name (tst_dock_switcher for tst_dock_switcher.cpp).

#include <QStringList>
#include <QTest>

namespace moorvane::testing {

using TestRun = int (*)(int argc, char *argv[]);

// Returns true, so that registration can initialise a static.
bool registerTest(const char *sourceFile, TestRun run);

// QtTest's run of the test object, with the offscreen platform's notices of what it cannot do
// left out of the log.
int runTestObject(QObject &testObject, int argc, char *argv[]);

// The arguments that run this test class again in a new process of the same program
// (QCoreApplication::applicationFilePath()), with QtTest's own arguments after them.
QStringList argumentsToRunAgain(const QStringList &testArguments);

} // namespace moorvane::testing

// The body is QtTest's own main for the same kind of test, moved into a function.
#define MOORVANE_TEST_WRAPPER(TestObject, ...)                                                     \
    namespace {                                                                                    \
    int runRegisteredTest(int argc, char *argv[]) {                                                \
        QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>();                         \
        __VA_ARGS__                                                                                \
        TestObject tc;                                                                             \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return moorvane::testing::runTestObject(tc, argc, argv);                                   \
    }                                                                                              \
    [[maybe_unused]] const bool testRegistered =                                                   \
        moorvane::testing::registerTest(__FILE__, &runRegisteredTest);                             \
    }

#define MOORVANE_TEST_MAIN(TestObject) MOORVANE_TEST_WRAPPER(TestObject, QTEST_MAIN_SETUP())
#define MOORVANE_TEST_GUILESS_MAIN(TestObject)                                                     \
    MOORVANE_TEST_WRAPPER(TestObject, QTEST_QAPP_SETUP(QCoreApplication))
#define MOORVANE_TEST_APPLESS_MAIN(TestObject) MOORVANE_TEST_WRAPPER(TestObject)
