/*
 * Tests DesktopEntryWorkspace, which finds, starts, lists, raises and stops applications named by
 * their desktop file ID. initTestCase writes entries and starts a private session bus, and points
 * the runtime folder into the test folders, so launches stay away from the running desktop. A
 * recorder script writes its arguments to a file under the home folder and then sleeps. start()
 * runs sleep processes with GIO_LAUNCHED_DESKTOP_FILE set, as a launch from that entry would set
 * it. cleanup kills these processes and their children after each test function. The X11 test uses
 * X11Stage as a fake window manager that records the requests the workspace sends.
 */
#include "platform/linux/apps/DesktopEntryWorkspace.h"
#include "support/DesktopEntryFolders.h"
#include "support/PrivateSessionBus.h"
#include "support/ScopedEnvironment.h"
#include "support/TestRegistry.h"
#include "support/X11Stage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <algorithm>
#include <csignal>
#include <memory>
#include <vector>

using moorvane::DesktopEntryWorkspace;
using moorvane::testing::DesktopEntryFolders;
using moorvane::testing::PrivateSessionBus;
using moorvane::testing::ScopedEnvironment;
using moorvane::testing::writeFile;
using moorvane::testing::X11Stage;
using Folder = DesktopEntryFolders::Folder;
using RunningApplication = moorvane::platform::Workspace::RunningApplication;

namespace {

const QString sleeper = QStringLiteral("org.moorvane.test.Sleeper");
const QString helper = QStringLiteral("org.moorvane.test.Helper");
const QString windowed = QStringLiteral("org.moorvane.test.Windowed");
// The last part is lower case; a window class that differs only in case, Org.Moorvane.Test.Lower,
// must still match it.
const QString lower = QStringLiteral("org.moorvane.test.lower");
// Set only in the copy of the test that ownBundleIdentifier starts; it holds the ID that copy must
// find.
const char *const ownIdVariable = "MOORVANE_TEST_OWN_APPLICATION";

QByteArray entry(const QByteArray &keys) {
    return "[Desktop Entry]\nType=Application\n" + keys;
}

// regular false marks an application whose entry has NoDisplay, as the Helper rows expect.
RunningApplication running(const QString &id, bool regular = true) {
    return RunningApplication{id, regular};
}

// The processes a process started, as the kernel lists them.
QList<qint64> childrenOf(qint64 pid) {
    // The kernel lists the children of the main thread here, separated by spaces; if the file
    // cannot be opened the list is empty.
    QFile file(QStringLiteral("/proc/%1/task/%1/children").arg(pid));
    QList<qint64> children;
    if (file.open(QIODevice::ReadOnly)) {
        for (const QByteArray &child : file.readAll().split(' ')) {
            if (!child.trimmed().isEmpty()) {
                // trimmed drops the trailing newline, so the last pid parses and an empty piece is
                // skipped.
                children.append(child.trimmed().toLongLong());
            }
        }
    }
    return children;
}

} // namespace

class TestDesktopEntryWorkspace : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void applicationPath_data();
    void applicationPath();

    void runningFromLaunchedEntry_data();
    void runningFromLaunchedEntry();
    void processesAnApplicationStartsAreItsInstance();
    void terminateAsksEveryInstanceWithSigterm();
    void activateRunningInstance();
    void ownBundleIdentifier();
    void windowsOnX11_data();
    void windowsOnX11();

    void launch_data();
    void launch();
    void entryOutsideTheFoldersIsNotLaunched();
    void launchedApplicationIsFoundRunning();

private:
    QString path(const QString &relative) const { return m_folders.path(relative); }
    // `sleep 30`, started from the entry (relative to the test's folders) as GIO starts it,
    // or without one for a null entry; a shell command in place of sleep when given.
    QProcess *start(const QString &launchedEntry, const QString &shellCommand = {});
    // The launch record of the recording program, once complete; empty until then.
    QStringList record(const QString &name) const;

    DesktopEntryFolders m_folders;
    PrivateSessionBus m_bus;
    // Owns every process start() made, so cleanup can kill them between test functions.
    std::vector<std::unique_ptr<QProcess>> m_processes;
    // Child pids gathered before their parents are killed, then killed one by one, since killing a
    // parent leaves its children running.
    QList<qint64> m_leftovers;
};

void TestDesktopEntryWorkspace::initTestCase() {
    QVERIFY(m_folders.setUp());
    if (!qEnvironmentVariableIsEmpty(ownIdVariable)) {
        return; // a copy of the test, started for ownBundleIdentifier alone
    }
    // GIO tells the session bus of every launch: never the bus of the desktop the tests run on.
    const QString bus = m_bus.start();
    QVERIFY2(!bus.isEmpty(), "cannot start a session bus (dbus-daemon)");
    qputenv("DBUS_SESSION_BUS_ADDRESS", bus.toUtf8());
    // The runtime folder points into the test folders, so nothing lands in the user's real runtime
    // folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(path(QStringLiteral("home"))));

    const QByteArray recorder = QFile::encodeName(path(QStringLiteral("bin/recorder")));
    // The script writes the argument count, each argument on its own line and the launched entry
    // path to <name>.part, then renames it. The rename means record() never sees a half-written
    // file, and exec sleep keeps the process alive so it can be found running and stopped.
    QVERIFY(
        writeFile(path(QStringLiteral("bin/recorder")),
                  "#!/bin/sh\n"
                  "name=$1; shift\n"
                  "{ echo \"$#\"; printf '%s\\n' \"$@\"; echo \"$GIO_LAUNCHED_DESKTOP_FILE\"; } "
                  "> \"$HOME/$name.part\"\n"
                  "mv \"$HOME/$name.part\" \"$HOME/$name\"\n"
                  "exec sleep 30\n"));
    // Owner read, write and execute, so the entries' Exec can run the script.
    QVERIFY(QFile::setPermissions(path(QStringLiteral("bin/recorder")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Sleeper exists in the user folder and a system folder, so the user's must win. Helper has
    // NoDisplay and Windowed has a StartupWMClass. The recorder entries differ only in field
    // codes: %F, %U after an option, and none.
    const struct {
        Folder folder;
        const char *file;
        QByteArray text;
    } entries[] = {
        {Folder::user, "org.moorvane.test.Sleeper.desktop", entry("Name=Sleeper\nExec=sleep 30\n")},
        {Folder::firstSystem, "org.moorvane.test.Sleeper.desktop",
         entry("Name=System Sleeper\nExec=sleep 30\n")},
        {Folder::firstSystem, "vendor/tool.desktop", entry("Name=Tool\nExec=sleep 30\n")},
        {Folder::user, "org.moorvane.test.Helper.desktop",
         entry("Name=Helper\nExec=sleep 30\nNoDisplay=true\n")},
        {Folder::secondSystem, "org.moorvane.test.Windowed.desktop",
         entry("Name=Windowed\nExec=sleep 30\nStartupWMClass=MoorvaneWindowed\n")},
        {Folder::secondSystem, "org.moorvane.test.lower.desktop",
         entry("Name=Lower\nExec=sleep 30\n")},
        {Folder::user, "org.moorvane.test.Gone.desktop",
         entry("Name=Gone\nExec=sleep 30\nHidden=true\n")},
        {Folder::user, "files.desktop", entry("Name=Files\nExec=" + recorder + " files %F\n")},
        {Folder::user, "uris.desktop", entry("Name=Uris\nExec=" + recorder + " uris --open %U\n")},
        {Folder::user, "plain.desktop", entry("Name=Plain\nExec=" + recorder + " plain\n")},
        {Folder::user, "sentinel.desktop",
         entry("Name=Sentinel\nExec=" + recorder + " sentinel\n")},
    };
    for (const auto &[folder, file, text] : entries) {
        QVERIFY(m_folders.writeEntry(folder, QString::fromLatin1(file), text));
    }
    // The outside entry also runs the recorder, so a launch would leave a record; the tests expect
    // none.
    QVERIFY(writeFile(path(QStringLiteral("elsewhere/outside.desktop")),
                      entry("Name=Outside\nExec=" + recorder + " outside\n")));
}

void TestDesktopEntryWorkspace::init() {
    // Nothing reaches the display of the desktop the tests run on.
    qunsetenv("DISPLAY");
    // Records from earlier test functions are removed, so record() sees only this test's launches.
    for (const char *name : {"files", "uris", "plain", "sentinel", "outside"}) {
        QFile::remove(path(QStringLiteral("home/") + QString::fromLatin1(name)));
    }
}

void TestDesktopEntryWorkspace::cleanup() {
    for (const std::unique_ptr<QProcess> &process : m_processes) {
        // Children are read while the parent still runs; once it dies they are reparented and this
        // /proc file no longer lists them.
        m_leftovers.append(childrenOf(process->processId()));
        process->kill();
        // Waiting reaps the process before the next test lists running applications.
        process->waitForFinished();
    }
    m_processes.clear();
    // Kills the collected children, such as the sleep that the shell starts in
    // processesAnApplicationStartsAreItsInstance.
    for (const qint64 pid : std::as_const(m_leftovers)) {
        ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
    m_leftovers.clear();
}

QProcess *TestDesktopEntryWorkspace::start(const QString &launchedEntry,
                                           const QString &shellCommand) {
    auto process = std::make_unique<QProcess>();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Any inherited value is removed first, so a null entry really means not launched from an
    // entry.
    environment.remove(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE"));
    if (!launchedEntry.isNull()) {
        // An absolute path or a bare name is passed as it stands; a path containing a slash is
        // taken relative to the test folders. So "user/applications/x.desktop" becomes absolute,
        // while "org.moorvane.test.Sleeper.desktop" stays bare.
        environment.insert(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE"),
                           QDir::isAbsolutePath(launchedEntry) ||
                                   !launchedEntry.contains(QLatin1Char('/'))
                               ? launchedEntry
                               : path(launchedEntry));
    }
    process->setProcessEnvironment(environment);
    if (shellCommand.isEmpty()) {
        process->start(QStringLiteral("sleep"), {QStringLiteral("30")});
    } else {
        process->start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), shellCommand});
    }
    // On failure the process is dropped here; callers QVERIFY the returned pointer.
    if (!process->waitForStarted()) {
        return nullptr;
    }
    m_processes.push_back(std::move(process));
    // The pointer stays valid until cleanup clears m_processes.
    return m_processes.back().get();
}

QStringList TestDesktopEntryWorkspace::record(const QString &name) const {
    QFile file(path(QStringLiteral("home/") + name));
    // Until the recorder renames its .part file, there is no file to read, so the result is empty.
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The recorder ends every line with a newline, so splitting leaves one empty string at the
    // end. With two arguments, for example, the list is the count, both arguments, then the entry
    // path.
    lines.removeLast(); // after the last line's end
    return lines;
}

// IDs are desktop file IDs, with no .desktop suffix and dashes for subfolders. A suffixed name, a
// subfolder path or a path that leaves the folder names no entry.
void TestDesktopEntryWorkspace::applicationPath_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("expected"); // relative to the test's folders; null: none

    QTest::newRow("user's entry over the system's")
        << sleeper << "user/applications/org.moorvane.test.Sleeper.desktop";
    QTest::newRow("subfolder") << "vendor-tool"
                               << "system1/applications/vendor/tool.desktop";
    QTest::newRow("not shown, still installed")
        << helper << "user/applications/org.moorvane.test.Helper.desktop";
    QTest::newRow("hidden") << "org.moorvane.test.Gone" << QString();
    QTest::newRow("with .desktop") << sleeper + QStringLiteral(".desktop") << QString();
    QTest::newRow("path of the subfolder") << "vendor/tool" << QString();
    QTest::newRow("leaves the folder") << "../applications/org.moorvane.test.Sleeper" << QString();
    QTest::newRow("unknown") << "org.moorvane.test.Unknown" << QString();
    QTest::newRow("empty") << "" << QString();
}

void TestDesktopEntryWorkspace::applicationPath() {
    QFETCH(QString, id);
    QFETCH(QString, expected);
    QCOMPARE(DesktopEntryWorkspace().applicationPath(id),
             expected.isNull() ? std::nullopt : std::optional<QString>(path(expected)));
}

// Each row starts one process with the given launched entry; the expected list is what the
// workspace must then report.
void TestDesktopEntryWorkspace::runningFromLaunchedEntry_data() {
    QTest::addColumn<QString>("launchedEntry"); // relative to the test's folders; null: none
    QTest::addColumn<QList<RunningApplication>>("expected");

    QTest::newRow("user's entry") << "user/applications/org.moorvane.test.Sleeper.desktop"
                                  << QList<RunningApplication>{running(sleeper)};
    QTest::newRow("system entry the user's overrides")
        << "system1/applications/org.moorvane.test.Sleeper.desktop"
        << QList<RunningApplication>{running(sleeper)};
    QTest::newRow("subfolder") << "system1/applications/vendor/tool.desktop"
                               << QList<RunningApplication>{running(QStringLiteral("vendor-tool"))};
    // NoDisplay makes the application not regular, so it is listed with regular false.
    QTest::newRow("not shown: not a regular application")
        << "user/applications/org.moorvane.test.Helper.desktop"
        << QList<RunningApplication>{running(helper, false)};
    QTest::newRow("entry outside the folders")
        << "elsewhere/outside.desktop" << QList<RunningApplication>{};
    // A bare file name is not accepted as the launched entry, even though it matches a known
    // entry's file name.
    QTest::newRow("relative path")
        << "org.moorvane.test.Sleeper.desktop" << QList<RunningApplication>{};
    QTest::newRow("not launched from an entry") << QString() << QList<RunningApplication>{};
}

void TestDesktopEntryWorkspace::runningFromLaunchedEntry() {
    QFETCH(QString, launchedEntry);
    QFETCH(QList<RunningApplication>, expected);
    const DesktopEntryWorkspace workspace;
    // Only what the test's own entries name: nothing else on the machine runs them.
    QCOMPARE(workspace.runningApplications(), QList<RunningApplication>{});
    // The process starts only after the empty check above, so any application listed now comes
    // from it.
    QVERIFY(start(launchedEntry));
    QCOMPARE(workspace.runningApplications(), expected);
}

void TestDesktopEntryWorkspace::processesAnApplicationStartsAreItsInstance() {
    const QString entry = QStringLiteral("user/applications/org.moorvane.test.Sleeper.desktop");
    // A shell whose child inherits the environment GIO gave it: one instance, not two.
    QProcess *family = start(entry, QStringLiteral("sleep 30 & wait"));
    QVERIFY(family);
    // Waits until the shell has started its sleep child, so both processes exist when the list is
    // taken; they share one environment yet count as one instance.
    QTRY_COMPARE_WITH_TIMEOUT(childrenOf(family->processId()).size(), qsizetype(1), 5000);
    const DesktopEntryWorkspace workspace;
    QCOMPARE(workspace.runningApplications(), QList<RunningApplication>{running(sleeper)});

    // Started apart, another instance.
    QVERIFY(start(entry));
    // A second process started separately with the same entry is a second instance, so the ID
    // appears twice.
    QCOMPARE(workspace.runningApplications(),
             (QList<RunningApplication>{running(sleeper), running(sleeper)}));
}

void TestDesktopEntryWorkspace::terminateAsksEveryInstanceWithSigterm() {
    QProcess *first = start(QStringLiteral("user/applications/org.moorvane.test.Sleeper.desktop"));
    QProcess *second =
        start(QStringLiteral("system1/applications/org.moorvane.test.Sleeper.desktop"));
    QProcess *other = start(QStringLiteral("user/applications/org.moorvane.test.Helper.desktop"));
    // Started without a launched entry, it is never listed, so terminate must leave it alone.
    QProcess *unnamed = start(QString());
    QVERIFY(first && second && other && unnamed);

    DesktopEntryWorkspace workspace;
    QCOMPARE(
        workspace.runningApplications(),
        (QList<RunningApplication>{running(sleeper), running(sleeper), running(helper, false)}));
    // Both Sleeper processes must stop, whichever folder their entry came from, since both map to
    // the same ID.
    workspace.terminate(sleeper);
    for (QProcess *ended : {first, second}) {
        QVERIFY(ended->waitForFinished(10000));
        // QProcess reports a process ended by a signal as a crash exit, with the signal number as
        // its exit code.
        QCOMPARE(ended->exitStatus(), QProcess::CrashExit);
        QCOMPARE(ended->exitCode(), SIGTERM);
    }
    QCOMPARE(workspace.runningApplications(), QList<RunningApplication>{running(helper, false)});

    // Nothing of that name left: asking again, or for what does not run, is harmless.
    workspace.terminate(sleeper);
    workspace.terminate(QStringLiteral("org.moorvane.test.Unknown"));
    workspace.terminate(QString());
    // Helper was never named, so it must still be running after a short wait.
    QVERIFY(!other->waitForFinished(200));
    QCOMPARE(other->state(), QProcess::Running);
    QCOMPARE(unnamed->state(), QProcess::Running);
}

void TestDesktopEntryWorkspace::activateRunningInstance() {
    // Without a display nothing is raised, but the answer is the same.
    DesktopEntryWorkspace workspace;
    // No instance is running yet, so the answer is false.
    QVERIFY(!workspace.activateRunningInstance(sleeper));
    QProcess *process =
        start(QStringLiteral("user/applications/org.moorvane.test.Sleeper.desktop"));
    QVERIFY(process);
    QVERIFY(workspace.activateRunningInstance(sleeper));
    // Helper is not running, so the answer is false even though Sleeper is.
    QVERIFY(!workspace.activateRunningInstance(helper));
    QCOMPARE(process->state(), QProcess::Running);
}

void TestDesktopEntryWorkspace::ownBundleIdentifier() {
    // A copy of this test started from an entry runs this function only, and says what it
    // found.
    const QByteArray expected = qgetenv(ownIdVariable);
    // In the copy, the expected ID comes from the variable; in the main run the test was not
    // launched from an entry, so no ID is expected.
    const std::optional<QString> own = DesktopEntryWorkspace().ownBundleIdentifier();
    if (!expected.isEmpty()) {
        QCOMPARE(own, std::optional<QString>(QString::fromUtf8(expected)));
        return;
    }
    QCOMPARE(own, std::nullopt);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The copy gets the expected ID and a launched entry path for the user's Sleeper entry, and
    // runs only this function.
    environment.insert(QString::fromLatin1(ownIdVariable), sleeper);
    environment.insert(QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE"),
                       m_folders.entryPath(Folder::user, sleeper + QStringLiteral(".desktop")));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                moorvane::testing::argumentsToRunAgain({QStringLiteral("ownBundleIdentifier")}));
    QVERIFY(child.waitForFinished(60000));
    // The child's output becomes the failure message, so a comparison that fails inside the copy
    // shows up here.
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
             child.readAllStandardOutput().constData());
}

void TestDesktopEntryWorkspace::windowsOnX11_data() {
    QTest::addColumn<bool>("windowManagerCloses"); // it lists _NET_CLOSE_WINDOW as supported

    QTest::newRow("window manager closes windows") << true;
    QTest::newRow("window manager without closing") << false;
}

void TestDesktopEntryWorkspace::windowsOnX11() {
    QFETCH(bool, windowManagerCloses);
    X11Stage stage;
    // The test is skipped, not failed, when the stage cannot start.
    if (const QString failed = stage.start(); !failed.isEmpty()) {
        QSKIP(qPrintable(failed));
    }
    // support sets the hints the fake window manager announces; without _NET_CLOSE_WINDOW,
    // terminate is expected to fall back to SIGTERM.
    if (windowManagerCloses) {
        stage.support({"_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW", "_NET_CLOSE_WINDOW"});
    } else {
        stage.support({"_NET_CLIENT_LIST", "_NET_ACTIVE_WINDOW"});
    }
    QProcess *launched =
        start(QStringLiteral("user/applications/org.moorvane.test.Sleeper.desktop"));
    QProcess *byStartupClass = start(QString());
    QProcess *byClassAsId = start(QString());
    QProcess *withoutWindow = start(QString());
    QVERIFY(launched && byStartupClass && byClassAsId && withoutWindow);
    // The launched process owns two windows and is matched through its launched entry.
    const xcb_window_t launchedWindow = stage.createWindow(launched->processId(), "sleep", "Sleep");
    const xcb_window_t secondLaunchedWindow = stage.createWindow(launched->processId());
    // No launched entry: matched through a window class equal to Windowed's StartupWMClass.
    const xcb_window_t startupClassWindow =
        stage.createWindow(byStartupClass->processId(), "moorvane-windowed", "MoorvaneWindowed");
    // Matched by comparing the window class with the desktop file ID without regard to case.
    const xcb_window_t classAsIdWindow =
        stage.createWindow(byClassAsId->processId(), "lowerthing", "Org.Moorvane.Test.Lower");
    // Says no process: nothing on this machine to match it with.
    const xcb_window_t ownerless = stage.createWindow(std::nullopt, "x", "MoorvaneWindowed");
    // The activation requests checked below follow this client-list order, launchedWindow before
    // secondLaunchedWindow, not the order the windows were created.
    stage.listClients(
        {launchedWindow, startupClassWindow, secondLaunchedWindow, classAsIdWindow, ownerless});
    // DISPLAY is set only once the windows exist, and it is restored when display goes out of
    // scope.
    const ScopedEnvironment display("DISPLAY", stage.display());

    DesktopEntryWorkspace workspace;
    // Sorted by pid to match the order the list is expected in; withoutWindow and the ownerless
    // window add nothing.
    QList<std::pair<qint64, RunningApplication>> expected{
        {launched->processId(), running(sleeper)},
        {byStartupClass->processId(), running(windowed)},
        {byClassAsId->processId(), running(lower)}};
    std::sort(expected.begin(), expected.end(),
              [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<RunningApplication> inPidOrder;
    for (const auto &[pid, app] : std::as_const(expected)) {
        inPidOrder.append(app);
    }
    QCOMPARE(workspace.runningApplications(), inPidOrder);

    // Activating Sleeper sends one _NET_ACTIVE_WINDOW request for each of the launched process's
    // windows.
    QVERIFY(workspace.activateRunningInstance(sleeper));
    QList<X11Stage::Request> requests = stage.requests();
    QCOMPARE(requests.size(), 2);
    for (const X11Stage::Request &request : std::as_const(requests)) {
        QCOMPARE(request.type, QByteArray("_NET_ACTIVE_WINDOW"));
        QCOMPARE(request.data[0], 2U); // from a pager
    }
    QCOMPARE(requests.at(0).window, launchedWindow);
    QCOMPARE(requests.at(1).window, secondLaunchedWindow);

    // Windowed's only instance is the startup-class window's process.
    workspace.terminate(windowed);
    requests = stage.requests();
    if (windowManagerCloses) {
        // Asked through its window; the application decides, so it still runs.
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests.at(0).type, QByteArray("_NET_CLOSE_WINDOW"));
        QCOMPARE(requests.at(0).window, startupClassWindow);
        QCOMPARE(requests.at(0).data[1], 2U); // from a pager
        QVERIFY(!byStartupClass->waitForFinished(200));
    } else {
        QCOMPARE(requests.size(), 0);
        QVERIFY(byStartupClass->waitForFinished(10000));
        QCOMPARE(byStartupClass->exitStatus(), QProcess::CrashExit);
        QCOMPARE(byStartupClass->exitCode(), SIGTERM);
    }
    // Whichever branch ran, the processes not named stay running.
    QCOMPARE(launched->state(), QProcess::Running);
    QCOMPARE(byClassAsId->state(), QProcess::Running);
    QCOMPARE(withoutWindow->state(), QProcess::Running);
}

void TestDesktopEntryWorkspace::launch_data() {
    QTest::addColumn<QString>("entry");         // in the user's applications folder
    QTest::addColumn<QString>("fileName");      // non-null: a file of this name in the home folder
    QTest::addColumn<QUrl>("url");              // otherwise this address; empty: none
    QTest::addColumn<QStringList>("arguments"); // null entry: the file's path

    QTest::newRow("application alone")
        << "uris" << QString() << QUrl() << QStringList{QStringLiteral("--open")};
    // The file name carries shell syntax and a field code; it must reach the program as one
    // argument, and no pwned file may appear.
    QTest::newRow("file with spaces and shell code")
        << "files"
        << "$(touch pwned); `touch pwned` 'q' \"d\" * %f.txt" << QUrl() << QStringList{QString()};
    // Exec names no field code, yet the expected arguments still hold one slot, for the file.
    QTest::newRow("file to an entry without field codes")
        << "plain"
        << "report final \u00e9.txt" << QUrl() << QStringList{QString()};
    // The address arrives percent-encoded: the space as %20 and the accented letter as its UTF-8
    // bytes.
    QTest::newRow("web address")
        << "uris" << QString()
        << QUrl(QStringLiteral("https://example.com/a b/\u00fc?q=1&r=x#part"))
        << QStringList{QStringLiteral("--open"),
                       QStringLiteral("https://example.com/a%20b/%C3%BC?q=1&r=x#part")};
}

void TestDesktopEntryWorkspace::launch() {
    QFETCH(QString, entry);
    QFETCH(QString, fileName);
    QFETCH(QUrl, url);
    QFETCH(QStringList, arguments);
    // The null slot in arguments becomes the file's absolute path, and url points to that same
    // file.
    if (!fileName.isNull()) {
        const QString file = path(QStringLiteral("home/") + fileName);
        QVERIFY(writeFile(file, "text"));
        url = QUrl::fromLocalFile(file);
        arguments.replace(arguments.indexOf(QString()), file);
    }
    const QString entryFile = m_folders.entryPath(Folder::user, entry + QStringLiteral(".desktop"));
    DesktopEntryWorkspace workspace;
    // An empty url starts the application alone; otherwise the url is opened with that entry.
    if (url.isEmpty()) {
        workspace.openApplication(entryFile);
    } else {
        workspace.open(url, entryFile);
    }
    // Waits for the recorder's rename, which marks a complete record.
    QTRY_VERIFY_WITH_TIMEOUT(!record(entry).isEmpty(), 10000);
    // Expected record: the argument count, the arguments, then the launched entry path, which must
    // be the entry file itself.
    QStringList expected{QString::number(arguments.size())};
    expected << arguments << entryFile;
    QCOMPARE(record(entry), expected);
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("home/pwned"))));
    // The recorder was started by the workspace, not by start(), so cleanup cannot reach it; it is
    // stopped by its ID, which here equals the entry name.
    workspace.terminate(entry);
}

void TestDesktopEntryWorkspace::entryOutsideTheFoldersIsNotLaunched() {
    DesktopEntryWorkspace workspace;
    workspace.openApplication(path(QStringLiteral("elsewhere/outside.desktop")));
    workspace.open(QUrl(QStringLiteral("https://example.com/")),
                   path(QStringLiteral("elsewhere/outside.desktop")));
    // A path that is no entry, or no file, is ignored as quietly.
    workspace.openApplication(path(QStringLiteral("bin/recorder")));
    workspace.openApplication(m_folders.entryPath(Folder::user, QStringLiteral("none.desktop")));
    // An entry launched after the refused ones shows when they would have run.
    workspace.openApplication(
        m_folders.entryPath(Folder::user, QStringLiteral("sentinel.desktop")));
    // The sentinel is launched last. Once its record exists, the refused launches would have run
    // too, and the extra wait leaves room for a late one.
    QTRY_VERIFY_WITH_TIMEOUT(!record(QStringLiteral("sentinel")).isEmpty(), 10000);
    QTest::qWait(200);
    // No record from the outside entry means it was never launched.
    QVERIFY(record(QStringLiteral("outside")).isEmpty());
    workspace.terminate(QStringLiteral("sentinel"));
}

void TestDesktopEntryWorkspace::launchedApplicationIsFoundRunning() {
    DesktopEntryWorkspace workspace;
    workspace.openApplication(m_folders.entryPath(Folder::user, QStringLiteral("plain.desktop")));
    QTRY_VERIFY_WITH_TIMEOUT(!record(QStringLiteral("plain")).isEmpty(), 10000);
    // The launched process must be listed under the ID plain, which it can only be through the
    // environment the launch gave it.
    QTRY_COMPARE_WITH_TIMEOUT(workspace.runningApplications(),
                              QList<RunningApplication>{running(QStringLiteral("plain"))}, 10000);
    workspace.terminate(QStringLiteral("plain"));
    // After terminate, the list must become empty again.
    QTRY_COMPARE_WITH_TIMEOUT(workspace.runningApplications(), QList<RunningApplication>{}, 10000);
}

MOORVANE_TEST_GUILESS_MAIN(TestDesktopEntryWorkspace)
#include "tst_desktop_entry_workspace.moc"
