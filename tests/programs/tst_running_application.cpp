// The long-running application as users and automations reach it: the `moorvane` commands and
// D-Bus calls on a session bus of the test's own, a displays file standing in for monitors,
// and the same commands with no application running.

#include "AutomationProxy.h"
#include "bus/AutomationBus.h"
#include "bus/DockEntityMarshalling.h"
#include "cli/SwitchResult.h"
#include "core/displays/DisplayIdentity.h"
#include "core/displays/DisplaySetKey.h"
#include "core/store/DockImporter.h"
#include "core/store/LibraryLock.h"
#include "plist/PlistValue.h"
#include "support/PrivateSessionBus.h"
#include "support/ProgramRun.h"
#include "support/StoreRig.h"
#include "support/TestRegistry.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// The monitor of the desk the display rule is for.
const DisplayIdentity deskMonitor{4268, 41234, 7, QStringLiteral("DELL U2720Q")};

// Writes the displays file the program is pointed at through MOORVANE_DISPLAYS_FILE: a JSON array
// with one object per display, holding vendor, model, serial and name. An empty list gives an
// empty array, which the tests use to mean that no monitor is connected.
QByteArray displaysJson(const QList<DisplayIdentity> &displays) {
    QJsonArray list;
    for (const DisplayIdentity &display : displays) {
        // The numeric fields are widened to qint64 so that each JSON value is built from a 64-bit
        // integer, whatever integer type DisplayIdentity uses for them.
        list.append(QJsonObject{{QStringLiteral("vendor"), qint64(display.vendor)},
                                {QStringLiteral("model"), qint64(display.model)},
                                {QStringLiteral("serial"), qint64(display.serial)},
                                {QStringLiteral("name"), display.name}});
    }
    // The whole array is written as one document, and writeDisplays replaces the file with it in a
    // single commit.
    return QJsonDocument(list).toJson();
}

} // namespace

// An application that answers on the bus in words the interface does not have: a newer or a
// broken one, or another program that took the name.
class MisspeakingApplication : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.moorvane.Moorvane.Automation")

public:
    // Keeps the docks it is given so that Docks can answer them unchanged. A command can then find
    // a dock by name, and any failure has to come from the reply to the switch itself.
    explicit MisspeakingApplication(const QList<DockEntity> &docks)
        : m_docks(docks) {}

public Q_SLOTS:
    // Answers a list in the interface's own shape, so the command gets as far as asking for the
    // switch.
    Q_SCRIPTABLE QList<moorvane::DockEntity> Docks() { return m_docks; }
    // Answers an int and leaves out the notice argument, so the reply's signature is not the one
    // the command line expects from UseDock. The test requires the failed exit status and an error
    // message here, not a switch.
    Q_SCRIPTABLE int UseDock(const QString &) { return 1; }
    // Fills the out arguments with an id that is not a UUID and an outcome word the interface does
    // not use. The command must treat this as a failure, even though the reply is not an error
    // message.
    Q_SCRIPTABLE QString NextDock(QString &id, QString &name) {
        id = QStringLiteral("not an id");
        name = QStringLiteral("Nowhere");
        return QStringLiteral("probably");
    }

private:
    // The list that Docks hands back as it is.
    QList<DockEntity> m_docks;
};

// An application started before UseDockNamed was added: it lists the docks and switches by id.
class OlderApplication : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "app.moorvane.Moorvane.Automation")

public:
    // Keeps the docks for Docks. This object has no UseDockNamed slot, so a command that tries it
    // gets an error from the bus and has to fall back to looking up the dock's id in Docks and
    // then calling UseDock.
    explicit OlderApplication(const QList<DockEntity> &docks)
        : m_docks(docks) {}

    // Each id that UseDock receives, in order. The test expects exactly one entry, Home's
    // formatted id, which proves the command resolved the name from the list before it switched.
    QStringList switchedTo;

public Q_SLOTS:
    // The same list shape as the current interface, and the only way an older application lets a
    // command resolve a name.
    Q_SCRIPTABLE QList<moorvane::DockEntity> Docks() { return m_docks; }
    // Reports success with the interface's switched outcome and an empty notice, and changes no
    // file. The test therefore checks only what the command prints and the id it sent.
    Q_SCRIPTABLE QString UseDock(const QString &id, QString &notice) {
        switchedTo.append(id);
        notice.clear();
        return AutomationBus::switchedOutcome;
    }

private:
    // The docks Docks answers, in the order given.
    QList<DockEntity> m_docks;
};

// Runs the real program against a private session bus and a fresh temporary folder for each test
// function. initTestCase starts the bus once, init builds the folder and the library, and cleanup
// terminates any application a test started. Tests either start the long-running application and
// then run commands beside it, or run the same commands with nothing running.
class RunningApplicationTest : public QObject {
    Q_OBJECT

private:
    // One dbus-daemon for the whole test case, started in initTestCase. Its address goes into
    // every child's environment and into bus(), so nothing here ever touches the user's own
    // session bus.
    PrivateSessionBus m_bus;
    // Replaced in init for each test function. Every path the tests use is resolved through
    // path().
    std::unique_ptr<QTemporaryDir> m_folder;
    // The long-running application process. It is null until a test starts one, and cleanup ends
    // it and resets it.
    std::unique_ptr<QProcess> m_application;
    // Built in init: Work, Home, Play and a Twin. A second dock also named Twin exists only in the
    // library, so the name is shared by two docks.
    DockProfile m_work;
    DockProfile m_home;
    DockProfile m_play;
    DockProfile m_twin;
    // Given to the program as MOORVANE_DOCK_PLIST. aFailedSwitchSaysWhy repoints it at a folder
    // before starting anything, and environment() picks up the new value.
    QString m_dockPlist;

    // Joins a name onto the temporary folder of the current test function, so every file the
    // program and the test touch lies under it; m_folder is only set once init has run.
    QString path(const QString &name) const { return m_folder->filePath(name); }
    // The library file the program finds under XDG_DATA_HOME. Tests compare its bytes, and
    // sometimes its modification time, before and after a command to prove that nothing was saved.
    QString libraryPath() const { return path(QStringLiteral("data/Moorvane/library.json")); }

    // Starts from this process's environment and overrides every location the program reads, so
    // that it sees only the temporary folder, the copied Dock file and the displays file.
    QProcessEnvironment environment(bool withBus = true) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MOORVANE_DOCK_PLIST"), m_dockPlist);
        environment.insert(QStringLiteral("MOORVANE_APPLICATION_DIRS"),
                           path(QStringLiteral("apps")));
        environment.insert(QStringLiteral("MOORVANE_DISPLAYS_FILE"),
                           path(QStringLiteral("displays.json")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
        // The offscreen platform, together with removing DISPLAY and WAYLAND_DISPLAY, keeps the
        // program away from any real display while it runs.
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
        // With withBus false the bus address is removed rather than pointed elsewhere, so the
        // program is given neither this test's bus nor the user's.
        if (withBus) {
            environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
        } else {
            environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        }
        return environment;
    }

    // Runs one command to completion through runProgram. The Run it returns carries the exit code
    // and the captured standard output and error that the tests compare.
    Run moorvane(const QStringList &arguments, bool withBus = true) const {
        return runProgram(QStringLiteral(MOORVANE_BINARY), arguments, environment(withBus));
    }

    // A connection named "test". Qt hands back the existing connection when one with that name is
    // already open, so repeated calls share a single connection to the private bus.
    QDBusConnection bus() const {
        return QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("test"));
    }

    // Builds a method call to the automation service, object path and interface, and blocks for up
    // to 30 seconds. If no one owns the name, the reply is an ErrorMessage rather than a hang, and
    // startApplication's polling depends on that.
    QDBusMessage call(const QString &method, const QVariantList &arguments = {}) const {
        QDBusMessage message = QDBusMessage::createMethodCall(
            AutomationBus::serviceName, AutomationBus::objectPath,
            QString::fromLatin1(AutomationProxy::staticInterfaceName()), method);
        message.setArguments(arguments);
        return bus().call(message, QDBus::Block, 30000);
    }

    // The folder holding the library and its lock, which LibraryLock::holder inspects.
    QString supportFolder() const { return path(QStringLiteral("data/Moorvane")); }

    // `moorvane` with no command, and no session bus, until it holds the library.
    void startApplicationWithoutBus() {
        // With no bus to ask, the application's readiness is judged by its lock on the library
        // instead.
        m_application = std::make_unique<QProcess>();
        m_application->setProcessEnvironment(environment(false));
        m_application->start(QStringLiteral(MOORVANE_BINARY), QStringList{});
        QVERIFY(m_application->waitForStarted());
        // The wait also ends if the process exits. A crash on start then fails at the state check
        // below straight away instead of after the full 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(LibraryLock::holder(supportFolder()).has_value() ||
                                     m_application->state() != QProcess::Running,
                                 20000);
        QCOMPARE(m_application->state(), QProcess::Running);
    }

    // `moorvane` with no command, until it answers on the bus.
    void startApplication() {
        // A fresh process each time, started with the bus address, so it can claim the service
        // name on the private bus.
        m_application = std::make_unique<QProcess>();
        m_application->setProcessEnvironment(environment());
        m_application->start(QStringLiteral(MOORVANE_BINARY), QStringList{});
        QVERIFY(m_application->waitForStarted());
        // Polls CurrentDock until a reply arrives. Error replies come back while the application
        // has not yet registered, and the loop also stops if the process dies.
        QTRY_VERIFY_WITH_TIMEOUT(call(QStringLiteral("CurrentDock")).type() ==
                                         QDBusMessage::ReplyMessage ||
                                     m_application->state() != QProcess::Running,
                                 20000);
        QCOMPARE(m_application->state(), QProcess::Running);
    }

    // Requires the process to exit within 20 seconds, normally and with status 0. Ending by
    // SIGTERM therefore passes only if the program handles the signal and exits with 0.
    void expectApplicationEnds() {
        QVERIFY(m_application->waitForFinished(20000));
        QCOMPARE(m_application->exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_application->exitCode(), 0);
    }

    void writeDisplays(const QList<DisplayIdentity> &displays) {
        // As a program that rewrites its file does: a new file in place of the old one.
        QSaveFile file(path(QStringLiteral("displays.json")));
        // QSaveFile writes a temporary file and renames it over the old one on commit, so the
        // program sees the displays file replaced as a whole rather than half written.
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(displaysJson(displays));
        QVERIFY(file.commit());
    }

    // The library's bytes as they are on disk right now.
    QByteArray libraryBytes() const { return readFile(libraryPath()); }

private Q_SLOTS:
    // An empty address means dbus-daemon could not be started, and every test here needs a bus of
    // its own, so the whole case is skipped.
    void initTestCase() {
        if (m_bus.start().isEmpty()) {
            QSKIP("Needs dbus-daemon for a session bus of the test's own.");
        }
    }

    // Work is active but the Dock shows something else; Home has the desk's display rule;
    // two docks share the name "Twin".
    void init() {
        // Replacing the pointer drops the previous test function's folder and gives each test
        // function a clean one.
        m_folder = std::make_unique<QTemporaryDir>();
        QVERIFY(QDir().mkpath(path(QStringLiteral("data/Moorvane"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("apps"))));
        QVERIFY(QDir().mkpath(path(QStringLiteral("runtime"))));
        // The runtime folder is limited to its owner, the 0700 mode the XDG base directory rules
        // ask of XDG_RUNTIME_DIR.
        QFile::setPermissions(path(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                   QFileDevice::WriteOwner |
                                                                   QFileDevice::ExeOwner);
        // A copy of a recorded Dock file stands in for the live Dock, so the program reads and
        // rewrites this copy only.
        m_dockPlist = path(QStringLiteral("com.apple.dock.plist"));
        QVERIFY(QFile::copy(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-3.plist"), m_dockPlist));
        // Set to owner read and write so the program can rewrite the copy, whatever mode the
        // fixture file itself has.
        QFile::setPermissions(m_dockPlist, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Starts with no monitors connected, so the desk's display rule cannot fire when the
        // application starts.
        writeDisplays({});

        // Work lists one application and one folder. The dry run's report counts on Home,
        // likewise, having Music and a Pictures folder.
        m_work = dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"),
                      {app(QStringLiteral("Mail"), QStringLiteral("com.apple.mail"))},
                      {folder(QStringLiteral("/Users/me/Downloads"))});
        m_home = dock(QStringLiteral("Home"), QStringLiteral("30D158"),
                      {app(QStringLiteral("Music"), QStringLiteral("com.apple.Music"))},
                      {folder(QStringLiteral("/Users/me/Pictures"))});
        m_play = dock(QStringLiteral("Play"), QStringLiteral("BF5AF2"),
                      {app(QStringLiteral("Chess"), QStringLiteral("com.apple.Chess"))}, {});
        m_twin = dock(QStringLiteral("Twin"), QStringLiteral("0A84FF"), {}, {});
        DockProfile otherTwin = dock(QStringLiteral("Twin"), QStringLiteral("FF375F"), {}, {});
        // Profiles in the order Work, Home, Play, Twin, Twin, which is the order list prints and
        // next follows: from Work, next goes to Home. Work is active and its layout signature is
        // recorded, yet the copied Dock shows something else, so current starts out printing
        // nothing.
        DockLibrary library({m_work, m_home, m_play, m_twin, otherTwin}, m_work.id,
                            m_work.layoutSignature(), std::nullopt);
        // A single rule: the set made of the desk monitor alone selects Home.
        library.displayRules =
            QList<DisplayRule>{{QUuid::createUuid(), DisplaySetKey::make({deskMonitor}),
                                DisplaySetKey::readableName({deskMonitor}), m_home.id}};
        writeFile(libraryPath(), LibraryCodec::encode(library));
    }

    // Sends SIGTERM and waits, so the application can release its lock before the next test
    // function deletes the folder. Output is logged only when the test failed.
    void cleanup() {
        if (m_application && m_application->state() == QProcess::Running) {
            m_application->terminate();
            m_application->waitForFinished(20000);
        }
        if (m_application) {
            logErrorsIfFailed(*m_application);
        }
        m_application.reset();
    }

    // The same commands give the same answers whether the application runs or not.
    void switchingFromTheCommandLine_data() {
        // Each row runs the same steps either beside a running application or with the command
        // doing the work in its own process.
        QTest::addColumn<bool>("applicationRuns");
        QTest::newRow("through the running application") << true;
        QTest::newRow("in this process") << false;
    }

    // Walks a whole session of commands. The answers must be identical in both rows.
    void switchingFromTheCommandLine() {
        QFETCH(bool, applicationRuns);
        if (applicationRuns) {
            startApplication();
        }
        // Work is active but the Dock does not show it, so current prints an empty line's worth:
        // nothing at all.
        QCOMPARE(moorvane({QStringLiteral("current")}).out, QByteArray());

        // Naming Work writes its layout to the Dock, and from then on current reports it.
        Run run = moorvane({QStringLiteral("use"), QStringLiteral("Work")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Switched to \u201CWork\u201D.\n"));
        QCOMPARE(moorvane({QStringLiteral("current")}).out, QByteArray("Work\n"));

        // The same dock named by its id finds its layout already on the Dock, and says so instead
        // of switching again.
        run = moorvane({QStringLiteral("use"), LibraryCodec::formatUuid(m_work.id)});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("\u201CWork\u201D is already on the Dock.\n"));

        // Work sits at index 0, so next moves to index 1, Home.
        run = moorvane({QStringLiteral("next")});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Switched to \u201CHome\u201D.\n"));

        const QJsonObject status =
            QJsonDocument::fromJson(
                moorvane({QStringLiteral("status"), QStringLiteral("--json")}).out)
                .object();
        QCOMPARE(status.value(QStringLiteral("activeName")).toString(), QStringLiteral("Home"));
        QVERIFY(status.value(QStringLiteral("activeOnDock")).toBool());
        const QJsonArray docks =
            QJsonDocument::fromJson(
                moorvane({QStringLiteral("list"), QStringLiteral("--json")}).out)
                .array();
        // Five docks, and the one at index 1, Home, is marked active.
        QCOMPARE(docks.size(), 5);
        QVERIFY(docks.at(1).toObject().value(QStringLiteral("active")).toBool());

        // Only the running application holds the library open, so this checks that it also saved
        // the switch to disk, not just kept it in memory.
        if (applicationRuns) {
            // The library on disk says the same as the application.
            const std::optional<DockLibrary> saved =
                LibraryCodec::decodeLibrary(libraryBytes(), nullptr);
            QVERIFY(saved);
            QCOMPARE(saved->activeProfileID, m_home.id);
        }
    }

    // A dry run says what the switch would do, the same whether the application runs or
    // not, and changes nothing: no library save, no backup, no Dock write or restart.
    void aDryRunChangesNothing_data() { switchingFromTheCommandLine_data(); }

    // Snapshots the library's bytes and modification time and the Dock file's bytes, so that any
    // write shows up at the end.
    void aDryRunChangesNothing() {
        QFETCH(bool, applicationRuns);
        if (applicationRuns) {
            startApplication();
        }
        const QByteArray library = libraryBytes();
        const QByteArray dock = readFile(m_dockPlist);
        const QDateTime libraryWritten = QFileInfo(libraryPath()).lastModified();

        Run run =
            moorvane({QStringLiteral("use"), QStringLiteral("--dry-run"), QStringLiteral("Home")});
        QCOMPARE(run.exitCode, 0);
        // The plain report names Music, added at position 1, and lists it as not found, since no
        // application folder holds a bundle with that identifier.
        QVERIFY(run.out.startsWith("Switching to \u201CHome\u201D would change the Dock"));
        QVERIFY(run.out.contains("  add     Music at 1\n"));
        QVERIFY(run.out.contains("Not found on this machine:\n  Music (com.apple.Music)\n"));

        run = moorvane({QStringLiteral("use"), QStringLiteral("--dry-run"),
                        QStringLiteral("--json"), QStringLiteral("Home")});
        QCOMPARE(run.exitCode, 0);
        const QJsonObject report = QJsonDocument::fromJson(run.out).object();
        QCOMPARE(report.value(QStringLiteral("dock")).toObject().value(QStringLiteral("id")),
                 QJsonValue(LibraryCodec::formatUuid(m_home.id)));
        const QJsonObject apps = report.value(QStringLiteral("applications")).toObject();
        // One application would be added. The ten removed are the applications on the recorded
        // Dock.
        QCOMPARE(apps.value(QStringLiteral("added")).toArray().size(), 1);
        // The live Dock is a real Mac's: ten applications would go.
        QCOMPARE(apps.value(QStringLiteral("removed")).toArray().size(), 10);
        const QJsonObject others = report.value(QStringLiteral("others")).toObject();
        // Home's only folder, Pictures, heads the list of other items to add.
        QCOMPARE(others.value(QStringLiteral("added"))
                     .toArray()
                     .first()
                     .toObject()
                     .value(QStringLiteral("name")),
                 QJsonValue(QStringLiteral("Pictures")));
        // These four lists must be present as arrays even when they are empty, so readers can
        // index them without checking.
        for (const QString &list : {QStringLiteral("settings"), QStringLiteral("quit"),
                                    QStringLiteral("open"), QStringLiteral("leftOut")}) {
            QVERIFY2(report.value(list).isArray(), qPrintable(list));
        }

        // Work is active, so the next dock is Home.
        run = moorvane(
            {QStringLiteral("next"), QStringLiteral("--dry-run"), QStringLiteral("--json")});
        // The dry run for Home switched nothing, so Work is still active and next previews Home,
        // giving the identical report.
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(QJsonDocument::fromJson(run.out).object(), report);

        run = moorvane(
            {QStringLiteral("use"), QStringLiteral("--dry-run"), QStringLiteral("Nowhere")});
        // An unknown name exits with missingExitStatus, prints nothing on standard output and
        // explains on standard error.
        QCOMPARE(run.exitCode, SwitchResult::missingExitStatus);
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.contains("No dock has the name or id"));

        // No byte or timestamp of the library changed, the Dock file is the same, and the backups
        // folder holds no file.
        QCOMPARE(libraryBytes(), library);
        QCOMPARE(QFileInfo(libraryPath()).lastModified(), libraryWritten);
        QCOMPARE(readFile(m_dockPlist), dock);
        QVERIFY(
            QDir(supportFolder() + QStringLiteral("/backups")).entryList(QDir::Files).isEmpty());
        // With no application running, the dry run must also have released the library lock by the
        // time it exits.
        if (!applicationRuns) {
            QVERIFY(!LibraryLock::holder(supportFolder()));
        }
    }

    // The bus's preview is the command line's, and changes nothing either.
    void thePreviewIsOnTheBus() {
        // PreviewDock takes an id and answers the report as one JSON string argument.
        startApplication();
        const QByteArray library = libraryBytes();
        const QByteArray dock = readFile(m_dockPlist);

        QDBusMessage reply =
            call(QStringLiteral("PreviewDock"), {LibraryCodec::formatUuid(m_home.id)});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        const QJsonObject report =
            QJsonDocument::fromJson(reply.arguments().constFirst().toString().toUtf8()).object();
        QCOMPARE(report.value(QStringLiteral("dock")).toObject().value(QStringLiteral("name")),
                 QJsonValue(QStringLiteral("Home")));
        const Run run = moorvane({QStringLiteral("use"), QStringLiteral("--dry-run"),
                                  QStringLiteral("--json"), QStringLiteral("Home")});
        // The bus's report and the command line's dry run for Home must be equal as JSON objects.
        QCOMPARE(QJsonDocument::fromJson(run.out).object(), report);

        // Nothing has switched, so Work is still active and PreviewNextDock previews Home again.
        reply = call(QStringLiteral("PreviewNextDock"));
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(
            QJsonDocument::fromJson(reply.arguments().constFirst().toString().toUtf8()).object(),
            report);

        // PreviewDock accepts only ids: a name, even a real dock's name like Home, is a missing
        // error, just as an unknown id is.
        for (const QString &id :
             {QStringLiteral("Home"), LibraryCodec::formatUuid(QUuid::createUuid())}) {
            reply = call(QStringLiteral("PreviewDock"), {id});
            QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
            QCOMPARE(reply.errorName(), AutomationBus::missingError);
        }
        QCOMPARE(libraryBytes(), library);
        QCOMPARE(readFile(m_dockPlist), dock);
    }

    // Applications the machine does not have are named, by list for each dock and by status
    // for the active one; one installed is not.
    void missingApplicationsAreNamed() {
        // Builds a minimal application bundle under the folder named in MOORVANE_APPLICATION_DIRS,
        // whose Info.plist declares Mail's identifier. Work's only application is then found,
        // while Home's Music is not.
        QVERIFY(QDir().mkpath(path(QStringLiteral("apps/Mail.app/Contents"))));
        PlistValue info = PlistValue::dictionary();
        info.setMember(QStringLiteral("CFBundleIdentifier"),
                       PlistValue::string(QStringLiteral("com.apple.mail")));
        writeFile(path(QStringLiteral("apps/Mail.app/Contents/Info.plist")), info.toXml());
        const QJsonArray docks =
            QJsonDocument::fromJson(
                moorvane({QStringLiteral("list"), QStringLiteral("--json")}).out)
                .array();
        QCOMPARE(docks.at(0).toObject().value(QStringLiteral("missingApplications")),
                 QJsonValue(QJsonArray{}));
        QCOMPARE(docks.at(1).toObject().value(QStringLiteral("missingApplications")),
                 QJsonValue(QJsonArray{QJsonObject{
                     {QStringLiteral("name"), QStringLiteral("Music")},
                     {QStringLiteral("bundleIdentifier"), QStringLiteral("com.apple.Music")}}}));
        // The plain list follows a dock's id with two spaces and a warning when something is
        // missing. Work's line ends right after its id.
        const QByteArray list = moorvane({QStringLiteral("list")}).out;
        QVERIFY(list.contains(LibraryCodec::formatUuid(m_home.id).toUtf8() +
                              "  ! 1 application cannot be found\n"));
        QVERIFY(list.contains(LibraryCodec::formatUuid(m_work.id).toUtf8() + '\n'));

        // Once Home is active, status reports its one missing application in JSON and in plain
        // text.
        QCOMPARE(moorvane({QStringLiteral("use"), QStringLiteral("Home")}).exitCode, 0);
        const QJsonObject status =
            QJsonDocument::fromJson(
                moorvane({QStringLiteral("status"), QStringLiteral("--json")}).out)
                .object();
        QCOMPARE(status.value(QStringLiteral("missingApplications")).toArray().size(), 1);
        QVERIFY(moorvane({QStringLiteral("status")})
                    .out.contains("Not found:   Music (com.apple.Music)\n"));
    }

    void aFocusReturnsToTheDockFromBefore_data() { switchingFromTheCommandLine_data(); }

    // Focus switches to Play and remembers Work; ending the focus returns to Work.
    void aFocusReturnsToTheDockFromBefore() {
        QFETCH(bool, applicationRuns);
        if (applicationRuns) {
            startApplication();
        }
        QCOMPARE(moorvane({QStringLiteral("use"), QStringLiteral("Work")}).exitCode, 0);
        QCOMPARE(moorvane({QStringLiteral("focus"), QStringLiteral("Play")}).exitCode, 0);
        QCOMPARE(moorvane({QStringLiteral("current")}).out, QByteArray("Play\n"));
        QCOMPARE(moorvane({QStringLiteral("focus"), QStringLiteral("--end")}).exitCode, 0);
        QCOMPARE(moorvane({QStringLiteral("current")}).out, QByteArray("Work\n"));
        // Ended once: a second end has nothing to return to.
        QCOMPARE(moorvane({QStringLiteral("focus"), QStringLiteral("--end")}).exitCode, 0);
        QCOMPARE(moorvane({QStringLiteral("current")}).out, QByteArray("Work\n"));
    }

    // Input that names no dock, or several, is refused with a distinct status and changes
    // nothing, through the application or not.
    void docksTheCommandLineCannotNameAreRefused_data() {
        // The rows are generated twice, once for each setting of applicationRuns, with the setting
        // in the row name.
        QTest::addColumn<bool>("applicationRuns");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("message");
        for (const bool runs : {true, false}) {
            const char *where = runs ? "running" : "here";
            QTest::addRow("unknown name, %s", where)
                << runs << QStringList{QStringLiteral("use"), QStringLiteral("Nope")}
                << SwitchResult::missingExitStatus
                << QByteArray("No dock has the name or id \u201CNope\u201D.");
            QTest::addRow("unknown id, %s", where)
                << runs
                << QStringList{QStringLiteral("use"), LibraryCodec::formatUuid(QUuid::createUuid())}
                << SwitchResult::missingExitStatus << QByteArray("No dock has the name or id");
            // Two docks share the name Twin, so the refusal exits with 1 rather than
            // missingExitStatus, and asks for one of the ids.
            QTest::addRow("shared name, %s", where)
                << runs << QStringList{QStringLiteral("use"), QStringLiteral("Twin")} << 1
                << QByteArray("2 docks are named \u201CTwin\u201D; name one by its id: ");
            QTest::addRow("focus on an unknown dock, %s", where)
                << runs << QStringList{QStringLiteral("focus"), QStringLiteral("Nope")}
                << SwitchResult::missingExitStatus
                << QByteArray("No dock has the name or id \u201CNope\u201D.");
        }
    }

    // Each refusal is a single line on standard error starting with "moorvane: ", nothing on
    // standard output, and leaves both the library and the Dock file unchanged.
    void docksTheCommandLineCannotNameAreRefused() {
        QFETCH(bool, applicationRuns);
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, message);
        if (applicationRuns) {
            startApplication();
        }
        const QByteArray before = libraryBytes();
        const QByteArray dockBefore = readFile(m_dockPlist);

        const Run run = moorvane(arguments);

        QCOMPARE(run.exitCode, exitCode);
        QVERIFY2(run.err.startsWith("moorvane: "), run.err.constData());
        QVERIFY2(run.err.contains(message), run.err.constData());
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY(run.out.isEmpty());
        QCOMPARE(libraryBytes(), before);
        QCOMPARE(readFile(m_dockPlist), dockBefore);
    }

    // A dock named as a person names it is switched to in one call, which answers the dock;
    // a name no dock has, or several share, switches nothing.
    void aDockIsNamedAndSwitchedToInOneCall_data() {
        // An empty dock column means Home's id. That id lives in m_home, which init fills, so the
        // test function substitutes it when it makes the call.
        QTest::addColumn<QString>("dock");
        QTest::addColumn<QString>("error"); // empty: switched to Home
        QTest::addColumn<QString>("message");
        QTest::newRow("by name") << QStringLiteral("Home") << QString() << QString();
        QTest::newRow("by id") << QString() << QString() << QString();
        QTest::newRow("no such name")
            << QStringLiteral("Nowhere") << AutomationBus::missingError
            << QStringLiteral("No dock has the name or id \u201CNowhere\u201D.");
        QTest::newRow("a shared name") << QStringLiteral("Twin") << AutomationBus::ambiguousError
                                       << QStringLiteral("2 docks are named \u201CTwin\u201D");
        // A name of 4,097 characters is refused as failed rather than missing. The empty message
        // then matches any error text, since every string starts with the empty string.
        QTest::newRow("a name of 4,097 characters")
            << QString(4'097, QLatin1Char('x')) << AutomationBus::failedError << QString();
    }

    void aDockIsNamedAndSwitchedToInOneCall() {
        QFETCH(QString, dock);
        QFETCH(QString, error);
        QFETCH(QString, message);
        startApplication();
        const QByteArray before = libraryBytes();

        // A single UseDockNamed call takes either a name or an id.
        const QDBusMessage reply =
            call(QStringLiteral("UseDockNamed"),
                 {dock.isEmpty() ? LibraryCodec::formatUuid(m_home.id) : dock});

        if (!error.isEmpty()) {
            QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
            QCOMPARE(reply.errorName(), error);
            QVERIFY2(reply.errorMessage().startsWith(message), qPrintable(reply.errorMessage()));
            QCOMPARE(libraryBytes(), before);
            return;
        }
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // The reply carries, in order, the outcome, the dock's id, its name and an empty notice.
        QCOMPARE(reply.arguments(),
                 (QVariantList{AutomationBus::switchedOutcome, LibraryCodec::formatUuid(m_home.id),
                               QStringLiteral("Home"), QString()}));
        QCOMPARE(call(QStringLiteral("CurrentDock")).arguments(),
                 QVariantList{QStringLiteral("Home")});
    }

    void callsNamingNoDockAreMissing_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("id");
        // Each of these ids, whether a name, a path-like string, an empty string or an unknown
        // UUID, must give the same missing error with the exact message below.
        QTest::newRow("use, not a UUID") << QStringLiteral("UseDock") << QStringLiteral("Work");
        QTest::newRow("use, a deleted dock")
            << QStringLiteral("UseDock") << LibraryCodec::formatUuid(QUuid::createUuid());
        QTest::newRow("use, empty") << QStringLiteral("UseDock") << QString();
        QTest::newRow("focus, not a UUID")
            << QStringLiteral("FocusChanged") << QStringLiteral("../../etc/passwd");
        QTest::newRow("focus, a deleted dock")
            << QStringLiteral("FocusChanged") << LibraryCodec::formatUuid(QUuid::createUuid());
    }

    void callsNamingNoDockAreMissing() {
        QFETCH(QString, method);
        QFETCH(QString, id);
        startApplication();
        const QByteArray before = libraryBytes();

        const QDBusMessage reply = call(method, {id});

        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), AutomationBus::missingError);
        QCOMPARE(reply.errorMessage(),
                 QStringLiteral("Moorvane cannot find this dock. It may have been deleted."));
        QCOMPARE(libraryBytes(), before);
        // Nothing switched, so the Dock still matches no dock and CurrentDock answers an empty
        // string.
        QCOMPARE(call(QStringLiteral("CurrentDock")).arguments(), QVariantList{QString()});
    }

    // The bus carries messages of many megabytes; a call far beyond anything real is refused
    // with an error reply and changes nothing.
    void oversizedCallsAreRefused_data() {
        QTest::addColumn<QString>("method");
        QTest::addColumn<QVariantList>("arguments");
        QTest::addColumn<QString>("error");
        const QString longName(4'097, QLatin1Char('x'));
        // 100,001 copies of a single random id, enough to exceed the limit by count alone.
        const QStringList ids(100'001, LibraryCodec::formatUuid(QUuid::createUuid()));
        QTest::newRow("100,001 ids")
            << QStringLiteral("DocksWithIds") << QVariantList{ids} << AutomationBus::failedError;
        QTest::newRow("a dock name of 4,097 characters")
            << QStringLiteral("CaptureDock") << QVariantList{longName}
            << AutomationBus::failedError;
        QTest::newRow("a file name of 4,097 characters")
            << QStringLiteral("ImportDocks") << QVariantList{QByteArray("{}"), longName}
            << AutomationBus::failedError;
        // An id of a megabyte is judged as an id that finds no dock, so it gets the missing error
        // rather than the failed one.
        QTest::newRow("an id of a megabyte")
            << QStringLiteral("UseDock") << QVariantList{QString(1024 * 1024, QLatin1Char('A'))}
            << AutomationBus::missingError;
    }

    // Every oversized call gets an error reply of the expected name and leaves the library's bytes
    // as they were.
    void oversizedCallsAreRefused() {
        QFETCH(QString, method);
        QFETCH(QVariantList, arguments);
        QFETCH(QString, error);
        startApplication();
        const QByteArray before = libraryBytes();

        const QDBusMessage reply = call(method, arguments);

        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), error);
        QCOMPARE(libraryBytes(), before);
    }

    void theDocksAreListedForAutomations() {
        startApplication();
        // Asks for Play, an unknown UUID, a string that is not a UUID, and Work. The two that
        // match no dock are dropped, and the rest keep the order they were asked in.
        QDBusMessage reply =
            call(QStringLiteral("DocksWithIds"),
                 {QStringList{LibraryCodec::formatUuid(m_play.id),
                              LibraryCodec::formatUuid(QUuid::createUuid()),
                              QStringLiteral("garbage"), LibraryCodec::formatUuid(m_work.id)}});
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(reply.signature(), QStringLiteral("a(ss)"));
        // The custom type has to be registered before the reply's array of (id, name) structs can
        // be read into DockEntity values.
        DockEntityMarshalling::registerTypes();
        QList<DockEntity> entities;
        reply.arguments().constFirst().value<QDBusArgument>() >> entities;
        QCOMPARE(entities, (QList<DockEntity>{{m_play.id, m_play.name}, {m_work.id, m_work.name}}));

        // Docks answers all five docks, in library order, so Work comes first.
        reply = call(QStringLiteral("Docks"));
        entities.clear();
        reply.arguments().constFirst().value<QDBusArgument>() >> entities;
        QCOMPARE(entities.size(), 5);
        QCOMPARE(entities.constFirst(), (DockEntity{m_work.id, m_work.name}));
    }

    // A Dock that cannot be written fails the switch with the store's reason, and says so
    // with its own status.
    void aFailedSwitchSaysWhy_data() { switchingFromTheCommandLine_data(); }

    void aFailedSwitchSaysWhy() {
        QFETCH(bool, applicationRuns);
        // A folder where the file should be: no one, not even root, can write the file there.
        m_dockPlist = path(QStringLiteral("dock folder"));
        QVERIFY(QDir().mkpath(m_dockPlist));
        if (applicationRuns) {
            startApplication();
        }
        // A Focus hook too: it never fails over the bus, but the command line says so.
        for (const QStringList &arguments :
             {QStringList{QStringLiteral("use"), QStringLiteral("Home")},
              QStringList{QStringLiteral("focus"), QStringLiteral("Home")}}) {
            // use and focus both fail with failedExitStatus and a one-line reason, and print
            // nothing on standard output.
            const Run run = moorvane(arguments);
            QCOMPARE(run.exitCode, SwitchResult::failedExitStatus);
            QVERIFY2(run.err.startsWith("moorvane: Moorvane could not apply this dock. "),
                     run.err.constData());
            QCOMPARE(run.err.count('\n'), 1);
            QVERIFY(run.out.isEmpty());
        }
        // The failed switches left no dock applied, so current still prints nothing.
        QCOMPARE(moorvane({QStringLiteral("current")}).out, QByteArray());
        if (applicationRuns) {
            // Over the bus, FocusChanged answers a normal reply whose first argument is the word
            // "failed" and whose second is the reason, not an error message.
            const QDBusMessage reply =
                call(QStringLiteral("FocusChanged"), {LibraryCodec::formatUuid(m_home.id)});
            QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
            QCOMPARE(reply.arguments().value(0).toString(), QStringLiteral("failed"));
            QVERIFY(reply.arguments().value(1).toString().startsWith(
                QStringLiteral("Moorvane could not apply this dock. ")));
        }
    }

    // What the check after the Dock's restart found reaches the person who asked for the
    // switch, through the running application as well as without it. The Dock here is a
    // process named "Dock" that the restart ends and nothing brings back.
    void aDockThatDoesNotComeBackIsReported_data() { switchingFromTheCommandLine_data(); }

    void aDockThatDoesNotComeBackIsReported() {
        QFETCH(bool, applicationRuns);
        // A copy of sleep named Dock gives a process with that name for the restart to end.
        // Nothing starts it again, so the check after the restart times out.
        const QString dockProgram = path(QStringLiteral("Dock"));
        QVERIFY(QFile::copy(QStringLiteral("/bin/sleep"), dockProgram));
        if (applicationRuns) {
            startApplication();
        }
        const QByteArray notice =
            "The Dock did not come back within 5 seconds of its restart, so Moorvane could not "
            "check that it kept the new layout.\n";
        // use Home, and then next, which moves from Home to Play. Each report ends with the notice
        // about the Dock not coming back.
        for (const auto &[arguments, dockName] :
             {std::pair{QStringList{QStringLiteral("use"), QStringLiteral("Home")}, "Home"},
              std::pair{QStringList{QStringLiteral("next")}, "Play"}}) {
            QProcess dock;
            // A new Dock is started for each command, because the previous switch ended the last
            // one.
            dock.start(dockProgram, {QStringLiteral("60")});
            QVERIFY(dock.waitForStarted());
            const Run run = moorvane(arguments);
            QCOMPARE(run.exitCode, 0);
            QCOMPARE(run.out, QByteArray("Switched to \u201C") + dockName + "\u201D.\n" + notice);
            // The restart must have ended this process. If it had not, it would sleep for 60
            // seconds and miss the 5-second wait.
            QVERIFY(dock.waitForFinished(5000));
        }
    }

    // Work is made active first, so a move to Home can only come from the display rule.
    void aDisplayRuleSwitchesWhenItsDisplaysConnect() {
        startApplication();
        QCOMPARE(moorvane({QStringLiteral("use"), QStringLiteral("Work")}).exitCode, 0);

        // Replacing the displays file with the desk monitor alone matches the rule's set of
        // displays.
        writeDisplays({deskMonitor});

        // Polls for up to 15 seconds, since the application picks up the file change on its own
        // timing.
        QTRY_COMPARE_WITH_TIMEOUT(call(QStringLiteral("CurrentDock")).arguments(),
                                  QVariantList{QStringLiteral("Home")}, 15000);
        // Unplugging goes to no rule: the Dock stays as it is.
        writeDisplays({});
        QTest::qWait(500);
        QCOMPARE(call(QStringLiteral("CurrentDock")).arguments(),
                 QVariantList{QStringLiteral("Home")});
    }

    // The second start, with no command, must hand over to the first, exit 0 with nothing on
    // standard error, and leave the first answering on the bus.
    void aSecondStartHandsOverToTheFirst() {
        startApplication();
        // Without the hand-over the second start would open the library, find it taken and
        // say so, with status 1.
        const Run second = moorvane({});

        QCOMPARE(second.exitCode, 0);
        QVERIFY2(second.err.isEmpty(), second.err.constData());
        QCOMPARE(m_application->state(), QProcess::Running);
        QCOMPARE(call(QStringLiteral("Present")).type(), QDBusMessage::ReplyMessage);
    }

    void theApplicationEndsCleanly_data() {
        QTest::addColumn<bool>("bySignal");
        QTest::newRow("moorvane quit") << false;
        QTest::newRow("SIGTERM") << true;
    }

    void theApplicationEndsCleanly() {
        QFETCH(bool, bySignal);
        startApplication();
        // Play is made active so the saved library can be checked for the switch afterwards.
        QCOMPARE(moorvane({QStringLiteral("use"), QStringLiteral("Play")}).exitCode, 0);
        if (bySignal) {
            // SIGTERM is sent directly to the application's process id, the same signal cleanup
            // sends.
            QCOMPARE(::kill(static_cast<pid_t>(m_application->processId()), SIGTERM), 0);
        } else {
            QCOMPARE(moorvane({QStringLiteral("quit")}).exitCode, 0);
        }
        expectApplicationEnds();

        // The library is saved and free: this process may open it.
        const Run list = moorvane({QStringLiteral("list"), QStringLiteral("--json")});
        QCOMPARE(list.exitCode, 0);
        QVERIFY(list.err.isEmpty());
        const std::optional<DockLibrary> saved =
            LibraryCodec::decodeLibrary(libraryBytes(), nullptr);
        QVERIFY(saved);
        QCOMPARE(saved->activeProfileID, m_play.id);
        // With no application left, quit exits 0 and says that none is running.
        const Run quitAgain = moorvane({QStringLiteral("quit")});
        QCOMPARE(quitAgain.exitCode, 0);
        QCOMPARE(quitAgain.out, QByteArray("Moorvane is not running.\n"));
    }

    // Capturing, importing and exporting give the same answers whether the application runs
    // or not; with it running, the application does the change and the file shows it.
    void transfersWorkBesideTheApplication_data() { switchingFromTheCommandLine_data(); }

    void transfersWorkBesideTheApplication() {
        QFETCH(bool, applicationRuns);
        if (applicationRuns) {
            startApplication();
        }
        // Capture creates a sixth dock from the current Dock and makes it the active one.
        Run run = moorvane({QStringLiteral("capture"), QStringLiteral("Desk")});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith("Created \u201CDesk\u201D ("), run.out.constData());
        QVERIFY2(run.out.endsWith(" from the Dock; it is the active dock.\n"), run.out.constData());
        QCOMPARE(moorvane({QStringLiteral("current")}).out, QByteArray("Desk\n"));

        const QString all = path(QStringLiteral("all.json"));
        run = moorvane({QStringLiteral("export"), all});
        QCOMPARE(run.exitCode, 0);
        // Exporting everything writes a file with exactly the library's bytes, all six docks
        // included.
        QCOMPARE(run.out, QByteArray("Exported 6 docks to ") + all.toUtf8() + '\n');
        QCOMPARE(readFile(all), libraryBytes());

        // Exporting a dock selects nothing and saves nothing: the library file is not even
        // written again.
        const QString one = path(QStringLiteral("home.moorvane.json"));
        const QByteArray before = libraryBytes();
        const QDateTime savedAt = QFileInfo(libraryPath()).lastModified();
        // Waits 20 ms so that any write of the library would give it a later modification time
        // than the one recorded.
        QTest::qWait(20);
        run = moorvane(
            {QStringLiteral("export"), QStringLiteral("--dock"), QStringLiteral("Home"), one});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(libraryBytes(), before);
        QCOMPARE(QFileInfo(libraryPath()).lastModified(), savedAt);
        const std::optional<DockProfile> exported =
            LibraryCodec::decodeProfile(readFile(one), nullptr);
        QVERIFY(exported);
        QCOMPARE(exported->id, m_home.id);

        // Home's name is already taken, so the imported copy is named "Home 2", which makes seven
        // profiles.
        run = moorvane({QStringLiteral("import"), one});
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Imported 1 dock: \u201CHome 2\u201D\n"));
        const std::optional<DockLibrary> saved =
            LibraryCodec::decodeLibrary(libraryBytes(), nullptr);
        QVERIFY(saved);
        QCOMPARE(saved->profiles.size(), 7);
        QCOMPARE(saved->profiles.constLast().name, QStringLiteral("Home 2"));

        // Refused by the command line before anything is sent.
        writeFile(path(QStringLiteral("bad.json")), "{");
        const QByteArray unchanged = libraryBytes();
        run = moorvane({QStringLiteral("import"), path(QStringLiteral("bad.json"))});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.contains("\u201Cbad.json\u201D is not a Moorvane dock"),
                 run.err.constData());
        QCOMPARE(libraryBytes(), unchanged);
    }

    // An import larger than a bus message can carry: the application reads it from the file
    // the command hands over, as the command would itself.
    void aLargeImportReachesTheApplication_data() { switchingFromTheCommandLine_data(); }

    void aLargeImportReachesTheApplication() {
        QFETCH(bool, applicationRuns);
        if (applicationRuns) {
            startApplication();
        }
        // The library as it is, after more than a message's worth of blank space.
        const QString large = path(QStringLiteral("large.json"));
        // 64 MiB and one byte of spaces, then the library itself. JSON allows leading whitespace,
        // so the file still parses as the five current docks.
        writeFile(large, QByteArray(64 * 1024 * 1024 + 1, ' ') + libraryBytes());
        const Run run = moorvane({QStringLiteral("import"), large});
        QCOMPARE(run.exitCode, 0);
        QVERIFY2(run.out.startsWith("Imported 5 docks: \u201CWork 2\u201D"), run.out.constData());
        const std::optional<DockLibrary> saved =
            LibraryCodec::decodeLibrary(libraryBytes(), nullptr);
        QVERIFY(saved);
        // 5 docks plus 5 imported copies, the first of them renamed "Work 2", makes 10.
        QCOMPARE(saved->profiles.size(), 10);
    }

    // A file handed over on the bus is looked at before it is read: what is not a regular file
    // within the import limit is refused, and the application goes on answering.
    void handedOverFilesAreCheckedFirst_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a pipe with no writer")
            << QStringLiteral("pipe") << QStringLiteral("is not a regular file");
        QTest::newRow("a folder") << QStringLiteral("folder") << QStringLiteral("is a folder");
        QTest::newRow("a file past the limit")
            << QStringLiteral("huge")
            << QStringLiteral("is too large to read (the limit is 256 MB)");
    }

    void handedOverFilesAreCheckedFirst() {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        startApplication();
        // The descriptor that is handed to the application. Each branch below opens a different
        // kind of file.
        int descriptor = -1;
        int pipeEnds[2] = {-1, -1};
        if (kind == QLatin1String("pipe")) {
            // Only the read end of a new pipe is handed over. The write end is closed after the
            // call.
            QCOMPARE(::pipe(pipeEnds), 0);
            descriptor = pipeEnds[0];
        } else if (kind == QLatin1String("folder")) {
            // O_DIRECTORY opens the apps folder itself, which the application must refuse as a
            // folder.
            descriptor = ::open(QFile::encodeName(path(QStringLiteral("apps"))).constData(),
                                O_RDONLY | O_DIRECTORY);
        } else {
            // Sparse: its size says 256 MB and a byte, without the disk holding them.
            QFile huge(path(QStringLiteral("huge.json")));
            QVERIFY(huge.open(QIODevice::WriteOnly));
            // Resizing to one byte past maximumFileSize makes the file sparse, so it reports 256
            // MB and a byte without the disk holding them. The size check alone must refuse it.
            QVERIFY(huge.resize(DockImporter::maximumFileSize + 1));
            huge.close();
            descriptor = ::open(QFile::encodeName(huge.fileName()).constData(), O_RDONLY);
        }
        QVERIFY(descriptor >= 0);
        const QByteArray before = libraryBytes();
        // QDBusUnixFileDescriptor duplicates the descriptor, so this test's copy can be closed
        // once the call returns.
        const QDBusMessage reply = call(QStringLiteral("ImportDocksFromFile"),
                                        {QVariant::fromValue(QDBusUnixFileDescriptor(descriptor)),
                                         QStringLiteral("handed.json")});
        ::close(descriptor);
        if (pipeEnds[1] >= 0) {
            ::close(pipeEnds[1]);
        }
        // Each kind is refused with the failed error. The message opens with the file name the
        // caller gave and contains the expected reason.
        QCOMPARE(reply.type(), QDBusMessage::ErrorMessage);
        QCOMPARE(reply.errorName(), AutomationBus::failedError);
        QVERIFY2(reply.errorMessage().startsWith(QStringLiteral("\u201Chanded.json\u201D ")),
                 qPrintable(reply.errorMessage()));
        QVERIFY2(reply.errorMessage().contains(expected), qPrintable(reply.errorMessage()));
        // The application still answers after the refusal, and the library is unchanged.
        QCOMPARE(call(QStringLiteral("CurrentDock")).type(), QDBusMessage::ReplyMessage);
        QCOMPARE(libraryBytes(), before);
    }

    void restoringABackupBesideTheApplication_data() { switchingFromTheCommandLine_data(); }

    // The newest backup is the Dock before the last switch: putting it back makes its dock the
    // active one again, whoever holds the library.
    void restoringABackupBesideTheApplication() {
        QFETCH(bool, applicationRuns);
        if (applicationRuns) {
            startApplication();
        }
        // Switching to Work and then to Home backs up the Dock before each switch, so there are
        // two backups.
        QCOMPARE(moorvane({QStringLiteral("use"), QStringLiteral("Work")}).exitCode, 0);
        QCOMPARE(moorvane({QStringLiteral("use"), QStringLiteral("Home")}).exitCode, 0);
        const QJsonArray backups =
            QJsonDocument::fromJson(
                moorvane({QStringLiteral("backups"), QStringLiteral("--json")}).out)
                .array();
        QCOMPARE(backups.size(), 2);
        // The list puts the newest backup first. It holds the Dock as it was before the switch to
        // Home, which is Work's layout.
        const QString newest = backups.first().toObject().value(QStringLiteral("name")).toString();

        // Restoring latest puts back Work's layout and makes Work the active dock again.
        Run run = moorvane({QStringLiteral("restore"), QStringLiteral("latest")});
        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out,
                 (QStringLiteral("Restored \u201C%1\u201D. The Dock shows \u201CWork\u201D, "
                                 "now the active dock.\n")
                      .arg(newest))
                     .toUtf8());
        QCOMPARE(moorvane({QStringLiteral("current")}).out, QByteArray("Work\n"));

        const QByteArray dock = readFile(m_dockPlist);
        // A name with a path in it matches no backup, is refused with status 1, and leaves the
        // Dock file as it was.
        run = moorvane({QStringLiteral("restore"), QStringLiteral("../x")});
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("moorvane: There is no backup named \u201C../x\u201D."),
                 run.err.constData());
        QCOMPARE(readFile(m_dockPlist), dock);
    }

    // A status-bar script polling `moorvane current` at login may hold the library for a few
    // milliseconds just as the application starts: the application waits for it.
    void theApplicationWaitsForACommandHoldingTheLibrary() {
        // The test holds the lock in the command role, just as a short command would, before the
        // application starts.
        auto command = std::make_unique<LibraryLock>(supportFolder());
        QCOMPARE(command->acquire(LibraryLock::Role::command), LibraryLock::State::held);
        // Let go from another thread: this one blocks in bus calls the waiting application
        // cannot answer yet.
        std::thread letGo([&command] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            command.reset();
        });
        // The application must wait for the lock rather than give up. This thread polls the bus
        // until the application answers, which it can only do after the lock is let go.
        startApplication();
        letGo.join();
        QCOMPARE(moorvane({QStringLiteral("use"), QStringLiteral("Play")}).exitCode, 0);
    }

    // Without a session bus (a machine without a desktop) the application still runs: reading
    // commands work, changing ones say whom they cannot reach, and quit ends it by its process.
    void anApplicationWithoutABusCanStillBeQuit() {
        // Started with no bus address, so readiness is judged by the lock on the library.
        startApplicationWithoutBus();
        const QByteArray pid = QByteArray::number(m_application->processId());
        QCOMPARE(moorvane({QStringLiteral("current")}, false).exitCode, 0);
        const QByteArray before = libraryBytes();

        // A changing command finds the running application by its lock but cannot reach it without
        // a bus. It exits 1, names the process id, and saves nothing.
        const Run next = moorvane({QStringLiteral("next")}, false);
        QCOMPARE(next.exitCode, 1);
        QVERIFY2(next.err.contains("Moorvane is running (process " + pid +
                                   ") but cannot be reached on the session bus"),
                 next.err.constData());
        QCOMPARE(libraryBytes(), before);

        // quit still ends the application through its process. The lock is free afterwards.
        const Run quit = moorvane({QStringLiteral("quit")}, false);
        QCOMPARE(quit.exitCode, 0);
        expectApplicationEnds();
        QVERIFY(!LibraryLock::holder(supportFolder()));
    }

    // A reply in other words than the interface's is a failure, never a switch that seemed to
    // happen.
    void anAnswerThatIsNotTheInterfacesIsAFailure() {
        // The test takes the lock in the application role, so commands believe an application is
        // running and send their requests over the bus to the impostor.
        LibraryLock application(supportFolder());
        QCOMPARE(application.acquire(LibraryLock::Role::application), LibraryLock::State::held);
        DockEntityMarshalling::registerTypes();
        MisspeakingApplication impostor({DockEntity::from(m_work)});
        // The impostor is exported on this test's own connection, so its slots run on this thread.
        QDBusConnection connection = bus();
        QVERIFY(connection.registerService(AutomationBus::serviceName));
        QVERIFY(connection.registerObject(AutomationBus::objectPath, &impostor,
                                          QDBusConnection::ExportScriptableSlots));
        const QByteArray before = libraryBytes();

        for (const QStringList &arguments :
             {QStringList{QStringLiteral("use"), QStringLiteral("Work")},
              QStringList{QStringLiteral("next")}}) {
            QProcess process;
            process.setProcessEnvironment(environment());
            process.start(QStringLiteral(MOORVANE_BINARY), arguments);
            // Answered from this thread's event loop.
            QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 30000);
            QCOMPARE(process.exitCode(), SwitchResult::failedExitStatus);
            QCOMPARE(process.readAllStandardOutput(), QByteArray());
            const QByteArray err = process.readAllStandardError();
            QVERIFY2(err.contains("answered with something this command does not understand"),
                     err.constData());
        }
        // No command saved anything, since neither the impostor nor the commands touched the
        // library.
        QCOMPARE(libraryBytes(), before);
        connection.unregisterObject(AutomationBus::objectPath);
        connection.unregisterService(AutomationBus::serviceName);
    }

    // The command line updated while an older application runs: the dock is named from the
    // list and switched to by its id, as before.
    void anOlderApplicationIsAskedInTwoCalls() {
        // Likewise the test holds the application-role lock, so the command asks the older object
        // on the bus.
        LibraryLock application(supportFolder());
        QCOMPARE(application.acquire(LibraryLock::Role::application), LibraryLock::State::held);
        DockEntityMarshalling::registerTypes();
        OlderApplication older({DockEntity::from(m_work), DockEntity::from(m_home)});
        QDBusConnection connection = bus();
        QVERIFY(connection.registerService(AutomationBus::serviceName));
        QVERIFY(connection.registerObject(AutomationBus::objectPath, &older,
                                          QDBusConnection::ExportScriptableSlots));

        QProcess process;
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(MOORVANE_BINARY),
                      {QStringLiteral("use"), QStringLiteral("Home")});
        // Answered from this thread's event loop.
        QTRY_VERIFY_WITH_TIMEOUT(process.state() == QProcess::NotRunning, 30000);
        // The command prints the usual success line, although the switch was made with two calls.
        QCOMPARE(process.readAllStandardOutput(), QByteArray("Switched to \u201CHome\u201D.\n"));
        QCOMPARE(process.exitCode(), 0);
        QCOMPARE(older.switchedTo, QStringList{LibraryCodec::formatUuid(m_home.id)});
        connection.unregisterObject(AutomationBus::objectPath);
        connection.unregisterService(AutomationBus::serviceName);
    }

    // With neither a bus nor an application running, the command does the switch in its own
    // process and saves it, so the next command reads Home back.
    void withoutASessionBusTheCommandsRunHere() {
        const Run run = moorvane({QStringLiteral("use"), QStringLiteral("Home")}, false);
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QByteArray("Switched to \u201CHome\u201D.\n"));
        QCOMPARE(moorvane({QStringLiteral("current")}, false).out, QByteArray("Home\n"));
    }
};

MOORVANE_TEST_GUILESS_MAIN(RunningApplicationTest)
#include "tst_running_application.moc"
