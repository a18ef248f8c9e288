// The `moorvane` executable as a user runs it from a shell, on a Dock preference file and a
// data folder of the test's own.

#include "core/dock/PreferenceFileDockTarget.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeWorkspace.h"
#include "plist/PlistValue.h"
#include "support/ProgramRun.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <pty.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace moorvane;
using namespace moorvane::testing;

// Each test runs the built program in a child process against this object's temporary folder, with
// the Dock file and the data home redirected there; init resets both before every test function.
class CommandLineTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    QString dockPlist() const { return m_folder.filePath(QStringLiteral("com.apple.dock.plist")); }
    QString dataHome() const { return m_folder.filePath(QStringLiteral("data")); }

    // The machine's environment with only the Dock file and the data home redirected, so a session
    // bus, if there is one, can still be reached.
    QProcessEnvironment environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MOORVANE_DOCK_PLIST"), dockPlist());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        return environment;
    }

    // No running application can be reached this way. Tests use it where a Holder stands in the
    // application's place, or where no run may contact anything outside the folder.
    QProcessEnvironment withoutSessionBus() const {
        QProcessEnvironment environment = this->environment();
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
        return environment;
    }

    Run moorvane(const QStringList &arguments) const { return moorvane(arguments, environment()); }

    Run moorvane(const QStringList &arguments, const QProcessEnvironment &environment) const {
        return runProgram(QStringLiteral(MOORVANE_BINARY), arguments, environment);
    }

    // On failure QCOMPARE returns from the enclosing function, which must return void. Each check
    // is wrapped in a lambda so that this helper can return a value; a failed check ends only the
    // lambda, and the test goes on with whatever document was parsed.
    QJsonDocument json(const QStringList &arguments) const {
        const Run run = moorvane(arguments);
        [&] { QCOMPARE(run.exitCode, 0); }();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
        [&] { QCOMPARE(error.error, QJsonParseError::NoError); }();
        return document;
    }

    // QFile::copy does not replace an existing file, hence the removal. The owner gets write
    // permission because the copy keeps the fixture's permissions.
    void useDock(const QString &fixture) {
        QFile::remove(dockPlist());
        QVERIFY(QFile::copy(fixture, dockPlist()));
        QFile::setPermissions(dockPlist(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

    // Empty when the library is missing, so a before-and-after comparison also checks that no
    // library appeared.
    QByteArray libraryBytes() const {
        QFile file(dataHome() + QStringLiteral("/Moorvane/library.json"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Another process holding the library, as the running application or a command would.
    struct Holder {
        fakes::FakeDockPreferenceDomain domain;
        fakes::FakeBundleInspector bundles;
        fakes::FakeWorkspace workspace;
        fakes::FakeProcessRunner processes;
        // Uses the four members above it, which are constructed first because they are declared
        // first; reordering the members would pass unconstructed objects.
        DockApplicator applicator{domain, bundles, workspace, processes};
        PreferenceFileDockTarget target{applicator};
        // Made in the constructor because the options need the role. While the store lives it
        // holds the library's lock; aCommandWaitsForAnotherCommand destroys it to let go.
        std::unique_ptr<DockLibraryStore> store;

        Holder(const QString &dataHome, LibraryLock::Role role) {
            // Only the data home and the lock role are set.
            DockLibraryStore::Options options{dataHome, {}};
            options.role = role;
            store = std::make_unique<DockLibraryStore>(target, options);
        }
    };

private Q_SLOTS:
    // Clears the data home, so each test starts before the library's first creation, with the
    // first Dock fixture as the live Dock.
    void init() {
        QDir(dataHome()).removeRecursively();
        useDock(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-3.plist"));
    }

    // The first run builds the library from the Dock as found. QJsonObject::keys is sorted, so the
    // expected list is alphabetical, and a field added or dropped fails the test.
    void statusOnFirstStartShowsTheCapturedDockOnTheDock() {
        const QJsonObject status =
            json({QStringLiteral("status"), QStringLiteral("--json")}).object();
        QCOMPARE(
            status.keys(),
            (QStringList{QStringLiteral("activeName"), QStringLiteral("activeOnDock"),
                         QStringLiteral("activeProfileID"), QStringLiteral("dockTarget"),
                         QStringLiteral("liveSignature"), QStringLiteral("missingApplications")}));
        QCOMPARE(status.value(QStringLiteral("activeName")).toString(), QStringLiteral("Main"));
        QVERIFY(status.value(QStringLiteral("activeOnDock")).toBool());
        // The preference file named, the simulated Mac is driven whatever the desktop.
        QCOMPARE(status.value(QStringLiteral("dockTarget")).toString(),
                 QStringLiteral("the Mac's Dock, through its preference file"));
        // The active id must parse as a UUID.
        QVERIFY(QUuid::fromString(status.value(QStringLiteral("activeProfileID")).toString())
                    .isNull() == false);
        // The signature begins with the fixture's first application tiles, written as app: entries
        // separated by bars.
        QVERIFY(
            status.value(QStringLiteral("liveSignature"))
                .toString()
                .startsWith(QStringLiteral("app:company.thebrowser.browser|app:com.apple.mail|")));
        QVERIFY(QFile::exists(dataHome() + QStringLiteral("/Moorvane/library.json")));
    }

    // The first status creates the library. Swapping the Dock file afterwards leaves Main active
    // but no longer on the Dock.
    void statusNoticesADockChangedByHand() {
        QCOMPARE(moorvane({QStringLiteral("status")}).exitCode, 0);
        useDock(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-5.plist"));
        const QJsonObject status =
            json({QStringLiteral("status"), QStringLiteral("--json")}).object();
        QCOMPARE(status.value(QStringLiteral("activeName")).toString(), QStringLiteral("Main"));
        QVERIFY(!status.value(QStringLiteral("activeOnDock")).toBool());
        QVERIFY(status.value(QStringLiteral("liveSignature"))
                    .toString()
                    .startsWith(QStringLiteral("app:com.apple.launchpad.launcher|")));

        const Run text = moorvane({QStringLiteral("status")});
        QCOMPARE(text.exitCode, 0);
        QVERIFY(text.out.contains("Active dock: Main ("));
        // People are told what the Dock shows in words; the signature is for --json.
        QVERIFY(text.out.startsWith("Live Dock:   not a saved dock\n"));
        QVERIFY(!text.out.contains("app:"));
    }

    // Typed in a terminal with no display, `moorvane` alone prints the usage and ends, rather
    // than starting an application nobody sees that never returns.
    void noCommandInATerminalWithoutDisplayPrintsTheUsage() {
        // A pseudo-terminal gives the child a standard input that is a terminal, which QProcess's
        // pipes are not.
        int controller = -1;
        int terminal = -1;
        QCOMPARE(::openpty(&controller, &terminal, nullptr, nullptr, nullptr), 0);
        // Closes both ends even when a later QVERIFY returns early.
        const auto closeBoth = qScopeGuard([&] {
            ::close(controller);
            ::close(terminal);
        });
        QProcessEnvironment environment = withoutSessionBus();
        // Every route to a display is removed, including a platform chosen in the environment.
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        // Runs in the child after the fork, so only the child's standard input becomes the
        // terminal.
        process.setChildProcessModifier([terminal] { ::dup2(terminal, STDIN_FILENO); });
        process.start(QStringLiteral(MOORVANE_BINARY), QStringList());
        // An application that started unseen would never end. After thirty seconds it is killed
        // and waited for, so no process outlives the test.
        const bool finished = process.waitForFinished(30000);
        if (!finished) {
            process.kill();
            process.waitForFinished();
        }
        QVERIFY(finished);
        // Usage is printed on standard error with exit code 2, and it suggests how to start the
        // application offscreen in the background.
        QCOMPARE(process.exitCode(), 2);
        const QByteArray said = process.readAllStandardError();
        QVERIFY(said.startsWith("Usage: moorvane COMMAND"));
        QVERIFY(said.contains("QT_QPA_PLATFORM=offscreen moorvane &"));
    }

    // The live Dock is named as the saved dock it shows, active or not.
    void statusNamesTheSavedDockTheDockShows() {
        // Main is captured first. Other is captured with the second fixture, which makes Other
        // active. Putting the first fixture back shows Main as the live Dock while Other stays
        // active.
        QVERIFY(moorvane({QStringLiteral("status")}).out.startsWith("Live Dock:   Main\n"));
        useDock(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-5.plist"));
        QCOMPARE(moorvane({QStringLiteral("capture"), QStringLiteral("Other")}).exitCode, 0);
        QVERIFY(moorvane({QStringLiteral("status")}).out.startsWith("Live Dock:   Other\n"));
        useDock(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-3.plist"));
        const Run text = moorvane({QStringLiteral("status")});
        QVERIFY(text.out.startsWith("Live Dock:   Main\n"));
        QVERIFY(text.out.contains("Active dock: Other ("));
    }

    // A fresh library holds one dock, Main, marked active.
    void listShowsTheDocksWithTheActiveOneMarked() {
        const QJsonArray docks = json({QStringLiteral("list"), QStringLiteral("--json")}).array();
        QCOMPARE(docks.size(), 1);
        const QJsonObject first = docks.first().toObject();
        QCOMPARE(first.value(QStringLiteral("name")).toString(), QStringLiteral("Main"));
        QCOMPARE(first.value(QStringLiteral("color")).toString(), QStringLiteral("0A84FF"));
        QVERIFY(first.value(QStringLiteral("active")).toBool());
        const QString id = first.value(QStringLiteral("id")).toString();
        // 36 characters in upper case: the hyphenated text form of the UUID.
        QCOMPARE(id, id.toUpper());
        QCOMPARE(id.size(), 36);

        const Run text = moorvane({QStringLiteral("list")});
        QCOMPARE(text.exitCode, 0);
        // A real Mac's Dock: none of its ten applications is on this machine.
        QCOMPARE(text.out, QByteArray("* Main  Blue  ") + id.toUtf8() +
                               "  ! 10 applications cannot be found\n");
    }

    // Before Moorvane has ever run there is no library: a dry run makes none, as making one
    // writes, and finds no dock.
    void aDryRunBeforeTheFirstStartWritesNothing_data() {
        // Each row is a command that would change the Dock, run with --dry-run before any library
        // exists.
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("use") << QStringList{QStringLiteral("use"), QStringLiteral("--dry-run"),
                                            QStringLiteral("Main")};
        QTest::newRow("next") << QStringList{QStringLiteral("next"), QStringLiteral("--dry-run"),
                                             QStringLiteral("--json")};
    }

    // Exit code 3, one line on standard error, and not even the data folder is created.
    void aDryRunBeforeTheFirstStartWritesNothing() {
        QFETCH(QStringList, arguments);
        const Run run = moorvane(arguments, withoutSessionBus());
        QCOMPARE(run.exitCode, 3);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(!QFile::exists(dataHome()));
    }

    // Each row is a malformed command line together with its expected exit code, 2 in every row.
    void usageErrorsSayWhatIsWrongInOneLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("unknown command") << QStringList{QStringLiteral("fly")} << 2;
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("status"), QStringLiteral("--xml")} << 2;
        QTest::newRow("stray argument")
            << QStringList{QStringLiteral("list"), QStringLiteral("extra")} << 2;
        QTest::newRow("capture without a name") << QStringList{QStringLiteral("capture")} << 2;
        QTest::newRow("export without a file")
            << QStringList{QStringLiteral("export"), QStringLiteral("--dock"),
                           QStringLiteral("Main")}
            << 2;
        QTest::newRow("json without a dry run")
            << QStringList{QStringLiteral("use"), QStringLiteral("--json"), QStringLiteral("Main")}
            << 2;
        QTest::newRow("import of two files")
            << QStringList{QStringLiteral("import"), QStringLiteral("a.json"),
                           QStringLiteral("b.json")}
            << 2;
    }

    // Besides the one-line message, no data folder appears, so these arguments are refused before
    // the library is opened.
    void usageErrorsSayWhatIsWrongInOneLine() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        const Run run = moorvane(arguments);
        QCOMPARE(run.exitCode, exitCode);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.err.startsWith("moorvane"));
        QVERIFY(!QFile::exists(dataHome()));
    }

    // Help is asked for with --help and with -h, for the program and for a command.
    void helpTouchesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("program") << QStringList{QStringLiteral("--help")};
        QTest::newRow("status") << QStringList{QStringLiteral("status"), QStringLiteral("--help")};
        QTest::newRow("list") << QStringList{QStringLiteral("list"), QStringLiteral("-h")};
    }

    // Unlike a usage error, help goes to standard output with exit code 0, and it also creates no
    // data folder.
    void helpTouchesNothing() {
        QFETCH(QStringList, arguments);
        const Run run = moorvane(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("Usage: moorvane"));
        QVERIFY(!QFile::exists(dataHome()));
    }

    // The running application, as far as the library's lock can tell, with no session bus to
    // reach it by (a machine without a desktop, say).
    void besideAnApplicationThatCannotBeReached_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("said");
        const QString file = m_folder.filePath(QStringLiteral("out.json"));
        // The process id in the message is this test's own, because the Holder made in this
        // process holds the lock as the application.
        const QString pid = QString::number(QCoreApplication::applicationPid());
        const QByteArray unreachable = "Moorvane is running (process " + pid.toUtf8() +
                                       ") but cannot be reached on the session bus";
        // Reading commands and export succeed, and they print on standard output; commands that
        // change the library fail, naming the process that holds it.
        QTest::newRow("list") << QStringList{QStringLiteral("list")} << 0 << QByteArray("Main");
        QTest::newRow("status") << QStringList{QStringLiteral("status")} << 0
                                << QByteArray("Active dock: Main");
        QTest::newRow("current") << QStringList{QStringLiteral("current")} << 0
                                 << QByteArray("Main\n");
        QTest::newRow("export") << QStringList{QStringLiteral("export"), file} << 0
                                << QByteArray("Exported 1 dock");
        QTest::newRow("capture") << QStringList{QStringLiteral("capture"), QStringLiteral("Work")}
                                 << 1 << unreachable;
        QTest::newRow("use") << QStringList{QStringLiteral("use"), QStringLiteral("Main")} << 1
                             << unreachable;
        QTest::newRow("next") << QStringList{QStringLiteral("next")} << 1 << unreachable;
        QTest::newRow("focus") << QStringList{QStringLiteral("focus"), QStringLiteral("--end")} << 1
                               << unreachable;
        // Both imports fail on the file given, the Dock preference file or a folder, with a
        // message about that file.
        QTest::newRow("import") << QStringList{QStringLiteral("import"), dockPlist()} << 1
                                << QByteArray("is not a Moorvane dock");
        QTest::newRow("import of a folder")
            << QStringList{QStringLiteral("import"), m_folder.path()} << 1
            << QByteArray("is a folder");
    }

    void besideAnApplicationThatCannotBeReached() {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, said);
        // A first list creates the library, so that the Holder has one to own.
        QCOMPARE(moorvane({QStringLiteral("list")}).exitCode, 0);
        const Holder application(dataHome(), LibraryLock::Role::application);
        // Without the lock held the run below would prove nothing.
        QVERIFY(application.store->ownsLibrary());
        const QByteArray before = libraryBytes();

        const Run run = moorvane(arguments, withoutSessionBus());
        QCOMPARE(run.exitCode, exitCode);
        // Successes are checked on standard output and failures on standard error; both streams
        // are shown if the check fails.
        QVERIFY2((exitCode == 0 ? run.out : run.err).contains(said),
                 (run.out + run.err).constData());
        if (exitCode != 0) {
            QCOMPARE(run.err.count('\n'), 1);
        }
        // Whatever the command, the library's bytes are unchanged.
        QCOMPARE(libraryBytes(), before);
    }

    // A status-bar script or a Focus hook may hold the library for its few milliseconds just
    // as another command starts: the later one waits for it, and only says so when it does
    // not let go.
    void aCommandWaitsForAnotherCommand_data() {
        QTest::addColumn<int>("holdMilliseconds"); // -1: never lets go
        QTest::newRow("lets go soon") << 400;
        QTest::newRow("never lets go") << -1;
    }

    // The Holder takes the lock as a command. Capture is started without waiting for it, so the
    // lock can be released while capture waits.
    void aCommandWaitsForAnotherCommand() {
        QFETCH(int, holdMilliseconds);
        QCOMPARE(moorvane({QStringLiteral("list")}).exitCode, 0);
        auto command = std::make_unique<Holder>(dataHome(), LibraryLock::Role::command);
        QVERIFY(command->store->ownsLibrary());
        const QByteArray before = libraryBytes();

        QProcess capture;
        capture.setProcessEnvironment(environment());
        capture.start(QStringLiteral(MOORVANE_BINARY),
                      {QStringLiteral("capture"), QStringLiteral("Work")});
        QVERIFY(capture.waitForStarted());
        // With 400 the Holder is destroyed after 400 ms, releasing the lock while capture waits.
        // With -1 the lock is held until the function ends, past the point where capture gives up.
        if (holdMilliseconds >= 0) {
            QTest::qWait(holdMilliseconds);
            command.reset();
        }
        QVERIFY(capture.waitForFinished(30000));
        if (holdMilliseconds >= 0) {
            QCOMPARE(capture.exitCode(), 0);
            // Main plus the captured Work.
            QVERIFY(json({QStringLiteral("list"), QStringLiteral("--json")}).array().size() == 2);
        } else {
            QCOMPARE(capture.exitCode(), 1);
            const QByteArray err = capture.readAllStandardError();
            QVERIFY2(err.contains("Try again once it has finished."), err.constData());
            // Capture gave up with a retry hint and wrote nothing.
            QCOMPARE(libraryBytes(), before);
        }
    }

    // A lock file that cannot be used (a folder in its place, or left by another user) means
    // no lock: nothing is written, and the message says which file is in the way.
    void withoutTheLockNothingIsWritten() {
        // The first list leaves a lock file. It is replaced by a folder of the same path, so the
        // lock cannot be taken.
        QCOMPARE(moorvane({QStringLiteral("list")}).exitCode, 0);
        const QString lock = dataHome() + QStringLiteral("/Moorvane/library.lock");
        QVERIFY(QFile::remove(lock));
        QVERIFY(QDir().mkpath(lock));
        const QByteArray before = libraryBytes();

        const Run capture = moorvane({QStringLiteral("capture"), QStringLiteral("Work")});
        QCOMPARE(capture.exitCode, 1);
        // The message names the path that is in the way, on one line.
        QVERIFY2(capture.err.contains(lock.toUtf8()), capture.err.constData());
        QCOMPARE(capture.err.count('\n'), 1);
        QCOMPARE(libraryBytes(), before);
        // Reading needs no lock.
        QCOMPARE(moorvane({QStringLiteral("list")}).exitCode, 0);
    }

    // A newer version's library is shown by the reading commands and changed by none: each
    // change is refused in one line, and the file stays byte for byte as it was.
    void aNewerLibraryIsReadButNeverWritten_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("capture") << QStringList{QStringLiteral("capture"), QStringLiteral("New")};
        QTest::newRow("use") << QStringList{QStringLiteral("use"), QStringLiteral("Main")};
        QTest::newRow("next") << QStringList{QStringLiteral("next")};
    }

    void aNewerLibraryIsReadButNeverWritten() {
        QFETCH(QStringList, arguments);
        QCOMPARE(moorvane({QStringLiteral("list")}).exitCode, 0);
        // The version goes from 4 to 7 and an unknown key is added. This only matches while the
        // library is written with exactly one space after the colon; otherwise the bytes stay as
        // they were.
        QByteArray newer = libraryBytes();
        newer.replace("\"schemaVersion\": 4", "\"schemaVersion\": 7, \"vaults\": [1, 2]");
        {
            QFile file(dataHome() + QStringLiteral("/Moorvane/library.json"));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(newer);
        }
        const QByteArray dockBefore = [this] {
            QFile file(dockPlist());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        const Run list = moorvane({QStringLiteral("list")});
        QCOMPARE(list.exitCode, 0);
        // The newer library can still be listed.
        QVERIFY2(list.out.contains("Main"), list.out.constData());
        const Run change = moorvane(arguments);
        QVERIFY(change.exitCode != 0);
        QVERIFY2(change.err.contains("newer version of Moorvane"), change.err.constData());
        QCOMPARE(change.err.count('\n'), 1);
        QCOMPARE(libraryBytes(), newer);
        QFile dock(dockPlist());
        // If the Dock file can be read at all, it must be unchanged.
        QVERIFY(!dock.open(QIODevice::ReadOnly) || dock.readAll() == dockBefore);
    }

    // A dock's name is data: printed raw it could forge a line of the list or drive the
    // terminal. Text output escapes it; JSON carries it as it is.
    void namesCannotForgeOutput() {
        // The name holds a newline followed by a forged list line, a terminal escape, a format
        // character and a backslash.
        const QString name = QString::fromUtf8("Evil\n* Main  Blue  \x1B[2J\u202Eback\\");
        QCOMPARE(moorvane({QStringLiteral("capture"), name}).exitCode, 0);

        const Run list = moorvane({QStringLiteral("list")});
        QCOMPARE(list.exitCode, 0);
        // Two lines for two docks: the newline is printed as \n, and the backslash is doubled so
        // that an escape cannot be forged by the name itself.
        QCOMPARE(list.out.count('\n'), 2);
        QVERIFY2(list.out.contains("Evil\\n* Main  Blue  \\x1B[2J\\u202Eback\\\\"),
                 list.out.constData());
        QVERIFY(!list.out.contains('\x1b'));
        // current prints only the active dock, which is the name just captured, still on one line.
        QCOMPARE(moorvane({QStringLiteral("current")}).out.count('\n'), 1);

        const QJsonArray docks = json({QStringLiteral("list"), QStringLiteral("--json")}).array();
        // JSON carries the name unchanged.
        QCOMPARE(docks.at(1).toObject().value(QStringLiteral("name")).toString(), name);

        // Letters beyond the first plane of Unicode are no control: printed as they are.
        const QString astral = QString::fromUtf8("Caf\u00E9 \U0001F680");
        QCOMPARE(moorvane({QStringLiteral("capture"), astral}).exitCode, 0);
        QVERIFY(moorvane({QStringLiteral("list")}).out.contains(astral.toUtf8()));
    }

    // Scripts run it often; it must not pay for loading the GUI libraries, directly or not.
    void theCommandLineLoadsNoGuiLibrary() {
        // LD_DEBUG=libs makes the dynamic loader report the libraries it loads on standard error.
        // Seeing libQt6Core proves the tracing worked, so the absence of the Gui and Widgets
        // libraries counts.
        QProcessEnvironment traced = environment();
        traced.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
        const Run run = moorvane({QStringLiteral("status")}, traced);
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.err.contains("libQt6Core.so"), "LD_DEBUG printed nothing");
        QVERIFY(!run.err.contains("libQt6Gui.so"));
        QVERIFY(!run.err.contains("libQt6Widgets.so"));
    }

    // Reading commands read it as empty and say so; nothing that would write or back it up
    // goes ahead, and the file stays as it is.
    void anUnreadableDockFileIsSaidAndNeverWritten() {
        // A capture first, so there is a library and a saved dock to use.
        QCOMPARE(moorvane({QStringLiteral("capture"), QStringLiteral("Work")}).exitCode, 0);
        QFile::remove(dockPlist());
        QFile file(dockPlist());
        QVERIFY(file.open(QIODevice::WriteOnly));
        // Begins like a binary property list but is cut short, so it cannot be parsed.
        file.write("bplist00 truncated");
        file.close();

        const Run status = moorvane({QStringLiteral("status"), QStringLiteral("--json")});
        QCOMPARE(status.exitCode, 0);
        // Read as empty, the Dock's signature is #, and a warning goes to standard error while the
        // exit code stays 0.
        QCOMPARE(QJsonDocument::fromJson(status.out)
                     .object()
                     .value(QStringLiteral("liveSignature"))
                     .toString(),
                 QStringLiteral("#"));
        QVERIFY2(status.err.contains("The Dock's preferences cannot be read"),
                 status.err.constData());

        // use is refused with exit code 4 and capture with 1. The file keeps its bytes, and no
        // backup of it is made.
        const Run use = moorvane({QStringLiteral("use"), QStringLiteral("Main")});
        QCOMPARE(use.exitCode, 4);
        QVERIFY2(use.err.contains("The Dock's preferences cannot be read"), use.err.constData());
        QCOMPARE(moorvane({QStringLiteral("capture"), QStringLiteral("Empty")}).exitCode, 1);
        QFile after(dockPlist());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), QByteArray("bplist00 truncated"));
        QVERIFY(QDir(dataHome() + QStringLiteral("/Moorvane/backups")).isEmpty());
    }

    void captureRecordsTheDockAsActive() {
        // Given with surrounding spaces, the name is stored as Work.
        const Run run = moorvane({QStringLiteral("capture"), QStringLiteral("  Work  ")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out.count('\n'), 1);
        QVERIFY2(run.out.startsWith("Created \u201CWork\u201D ("), run.out.constData());
        QVERIFY(run.err.isEmpty());

        const QJsonArray docks = json({QStringLiteral("list"), QStringLiteral("--json")}).array();
        QCOMPARE(docks.size(), 2);
        const QJsonObject work = docks.at(1).toObject();
        QCOMPARE(work.value(QStringLiteral("name")).toString(), QStringLiteral("Work"));
        QVERIFY(work.value(QStringLiteral("active")).toBool());
        // The new dock is active and gets a colour other than Main's.
        QCOMPARE(work.value(QStringLiteral("color")).toString(), QStringLiteral("FF9F0A"));
        const QJsonObject status =
            json({QStringLiteral("status"), QStringLiteral("--json")}).object();
        QCOMPARE(status.value(QStringLiteral("activeName")).toString(), QStringLiteral("Work"));
        QVERIFY(status.value(QStringLiteral("activeOnDock")).toBool());
    }

    // Exporting everything writes exactly the library's bytes. Each import appends its docks under
    // the first free numbered name: Main 2, then Main 3 and Work 2.
    void exportedFilesImportUnderFreeNames() {
        const QString all = m_folder.filePath(QStringLiteral("all docks.json"));
        const QString one = m_folder.filePath(QStringLiteral("main.moorvane.json"));
        QCOMPARE(moorvane({QStringLiteral("capture"), QStringLiteral("Work")}).exitCode, 0);

        Run run = moorvane({QStringLiteral("export"), all});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Exported 2 docks to ") + all.toUtf8() + '\n');
        QFile written(all);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QFile library(dataHome() + QStringLiteral("/Moorvane/library.json"));
        QVERIFY(library.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), library.readAll());

        run = moorvane(
            {QStringLiteral("export"), QStringLiteral("--dock"), QStringLiteral("Main"), one});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Exported \u201CMain\u201D to ") + one.toUtf8() + '\n');

        run = moorvane({QStringLiteral("import"), one});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Imported 1 dock: \u201CMain 2\u201D\n"));
        run = moorvane({QStringLiteral("import"), all});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Imported 2 docks: \u201CMain 3\u201D, \u201CWork 2\u201D\n"));

        QStringList names;
        const QJsonArray docks = json({QStringLiteral("list"), QStringLiteral("--json")}).array();
        for (const QJsonValue &dock : docks) {
            names.append(dock.toObject().value(QStringLiteral("name")).toString());
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Main"), QStringLiteral("Work"),
                                     QStringLiteral("Main 2"), QStringLiteral("Main 3"),
                                     QStringLiteral("Work 2")}));
    }

    // Each row gives a command, content to write to bad.json first (empty writes nothing), and
    // part of the expected message. Every row must fail with code 1 and change nothing.
    void failedTransfersChangeNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("fileContent"); // written to bad.json first
        QTest::addColumn<QByteArray>("message");
        const QString bad = m_folder.filePath(QStringLiteral("bad.json"));
        QTest::newRow("missing file")
            << QStringList{QStringLiteral("import"), m_folder.filePath(QStringLiteral("none.json"))}
            << QByteArray() << QByteArray("could not read \u201Cnone.json\u201D");
        // One brace alone is not JSON.
        QTest::newRow("not JSON") << QStringList{QStringLiteral("import"), bad} << QByteArray("{")
                                  << QByteArray("\u201Cbad.json\u201D is not a Moorvane dock");
        // A valid id, but the name is a number.
        QTest::newRow("a dock with a wrong type")
            << QStringList{QStringLiteral("import"), bad}
            << QByteArray(R"({"id":"6F9E2D1C-8C57-4E0B-9D0A-2F6B1B1E7A11","name":7})")
            << QByteArray("name");
        QTest::newRow("unknown dock")
            << QStringList{QStringLiteral("export"), QStringLiteral("--dock"),
                           QStringLiteral("Nope"), bad}
            << QByteArray() << QByteArray("No dock has the name or id \u201CNope\u201D.");
        // The library, the backups folder and the Dock file are all refused as export targets.
        QTest::newRow("onto the library")
            << QStringList{QStringLiteral("export"), QStringLiteral("--dock"),
                           QStringLiteral("Main"),
                           dataHome() + QStringLiteral("/Moorvane/library.json")}
            << QByteArray() << QByteArray("Moorvane keeps its own data there");
        QTest::newRow("into the backups")
            << QStringList{QStringLiteral("export"),
                           dataHome() + QStringLiteral("/Moorvane/backups/dock-x.plist")}
            << QByteArray() << QByteArray("Moorvane keeps its own data there");
        QTest::newRow("onto the Dock's preferences")
            << QStringList{QStringLiteral("export"), dockPlist()} << QByteArray()
            << QByteArray("Moorvane keeps its own data there");
        // The pipe is made fresh in each run, so an export onto it must be refused by file type
        // rather than block.
        QTest::newRow("onto a pipe")
            << QStringList{QStringLiteral("export"), m_folder.filePath(QStringLiteral("pipe"))}
            << QByteArray() << QByteArray("it is not a regular file");
        QTest::newRow("unwritable destination")
            << QStringList{QStringLiteral("export"),
                           m_folder.filePath(QStringLiteral("no such folder/x.json"))}
            << QByteArray() << QByteArray("Could not write");
    }

    void failedTransfersChangeNothing() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, fileContent);
        QFETCH(QByteArray, message);
        QCOMPARE(moorvane({QStringLiteral("list")}).exitCode, 0);
        const QString libraryPath = dataHome() + QStringLiteral("/Moorvane/library.json");
        QFile library(libraryPath);
        QVERIFY(library.open(QIODevice::ReadOnly));
        const QByteArray before = library.readAll();
        library.close();
        // Only rows with content write bad.json.
        if (!fileContent.isEmpty()) {
            QFile file(m_folder.filePath(QStringLiteral("bad.json")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(fileContent);
        }

        const QString pipe = m_folder.filePath(QStringLiteral("pipe"));
        QFile::remove(pipe);
        // Opening a named pipe for writing with no reader blocks, so the program has to check the
        // type before opening it.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        const QByteArray dockBefore = [&] {
            QFile dock(dockPlist());
            return dock.open(QIODevice::ReadOnly) ? dock.readAll() : QByteArray();
        }();

        const Run run = moorvane(arguments);
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        // Still a pipe: not replaced by a regular file, and not removed.
        QVERIFY(QFileInfo(pipe).isFile() == false && QFileInfo::exists(pipe));
        QFile dock(dockPlist());
        QVERIFY(dock.open(QIODevice::ReadOnly));
        QCOMPARE(dock.readAll(), dockBefore);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains(message), run.err.constData());
        // Reopened, so the library is compared after the run as well.
        QVERIFY(library.open(QIODevice::ReadOnly));
        QCOMPARE(library.readAll(), before);
    }

    // Captured as an import names its docks, so that a name keeps naming one dock.
    void captureTakesAFreeName() {
        // Capturing under a name already taken gives the next free one.
        QCOMPARE(moorvane({QStringLiteral("capture"), QStringLiteral("Main")}).exitCode, 0);
        const QJsonArray docks = json({QStringLiteral("list"), QStringLiteral("--json")}).array();
        QCOMPARE(docks.size(), 2);
        QCOMPARE(docks.at(1).toObject().value(QStringLiteral("name")).toString(),
                 QStringLiteral("Main 2"));
    }

    // Two docks may still share a name (renamed in the editor): the command line never
    // guesses, and names them by their ids.
    void aSharedNameIsRefusedWithTheIds() {
        QCOMPARE(moorvane({QStringLiteral("list")}).exitCode, 0);
        const QString path = dataHome() + QStringLiteral("/Moorvane/library.json");
        // Decoded, given a copy of the first dock under a new id, and encoded back, so two docks
        // share one name.
        std::optional<DockLibrary> library = LibraryCodec::decodeLibrary(libraryBytes(), nullptr);
        QVERIFY(library);
        DockProfile twin = library->profiles.constFirst();
        twin.id = QUuid::createUuid();
        library->profiles.append(twin);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(LibraryCodec::encode(*library));
        file.close();

        // Exporting by the shared name fails, names every dock's id, and writes no file.
        const Run run = moorvane({QStringLiteral("export"), QStringLiteral("--dock"), twin.name,
                                  m_folder.filePath(QStringLiteral("x.json"))});
        QCOMPARE(run.exitCode, 1);
        for (const DockProfile &dock : std::as_const(library->profiles)) {
            QVERIFY(run.err.contains(LibraryCodec::formatUuid(dock.id).toUtf8()));
        }
        QVERIFY(!QFile::exists(m_folder.filePath(QStringLiteral("x.json"))));

        // The same dock named by its id is found and exported.
        QCOMPARE(moorvane({QStringLiteral("export"), QStringLiteral("--dock"),
                           LibraryCodec::formatUuid(twin.id),
                           m_folder.filePath(QStringLiteral("x.json"))})
                     .exitCode,
                 0);
    }
};

MOORVANE_TEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
