// The `moorvane` executable as a user runs it from a shell, on a Dock preference file and a
// data folder of the test's own.

#include "core/store/DockStore.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "plist/PlistValue.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace moorvane;

namespace {

// A default Run, with exit code -1 and empty output, is what moorvane returns when the process
// does not finish in time. -1 also marks a crash, so neither can pass a check for 0, 1 or 2.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

} // namespace

class CommandLineTest : public QObject {
    Q_OBJECT

private:
    // One temporary folder serves every test in this object. It holds the Dock preference file and
    // the data folder, and init resets both before each test.
    QTemporaryDir m_folder;

    QString dockPlist() const { return m_folder.filePath(QStringLiteral("com.apple.dock.plist")); }
    QString dataHome() const { return m_folder.filePath(QStringLiteral("data")); }

    // Runs the built binary with the environment pointed at this folder's preference file and data
    // folder, waiting at most 30 seconds. A crash gives exit code -1 in place of whatever exit
    // code the process left.
    Run moorvane(const QStringList &arguments) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MOORVANE_DOCK_PLIST"), dockPlist());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(MOORVANE_BINARY), arguments);
        if (!process.waitForFinished(30000)) {
            return {};
        }
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                process.readAllStandardOutput(), process.readAllStandardError()};
    }

    // QCOMPARE returns from the function it sits in when it fails, which cannot compile in a
    // function that returns a value. Each check is therefore wrapped in a void lambda. A failure
    // ends only that lambda and marks the test failed, and json still returns whatever document
    // was parsed.
    QJsonDocument json(const QStringList &arguments) const {
        const Run run = moorvane(arguments);
        [&] { QCOMPARE(run.exitCode, 0); }();
        QJsonParseError error;
        const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
        [&] { QCOMPARE(error.error, QJsonParseError::NoError); }();
        return document;
    }

    // QFile::copy does not overwrite an existing file, so the old copy is removed first. The copy
    // is then given owner read and write permission.
    void useDock(const QString &fixture) {
        QFile::remove(dockPlist());
        QVERIFY(QFile::copy(fixture, dockPlist()));
        QFile::setPermissions(dockPlist(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }

private Q_SLOTS:
    // Before each test, deletes the data folder so the run is a first start, and puts the base
    // fixture back as the Dock file.
    void init() {
        QDir(dataHome()).removeRecursively();
        useDock(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-3.plist"));
    }

    // QJsonObject::keys returns keys in sorted order, so this compares the exact set of four keys.
    // The first status also creates library.json in the data folder.
    void statusOnFirstStartShowsTheCapturedDockOnTheDock() {
        const QJsonObject status =
            json({QStringLiteral("status"), QStringLiteral("--json")}).object();
        QCOMPARE(status.keys(),
                 (QStringList{QStringLiteral("activeName"), QStringLiteral("activeOnDock"),
                              QStringLiteral("activeProfileID"), QStringLiteral("liveSignature")}));
        QCOMPARE(status.value(QStringLiteral("activeName")).toString(), QStringLiteral("Main"));
        QVERIFY(status.value(QStringLiteral("activeOnDock")).toBool());
        QVERIFY(QUuid::fromString(status.value(QStringLiteral("activeProfileID")).toString())
                    .isNull() == false);
        QVERIFY(
            status.value(QStringLiteral("liveSignature"))
                .toString()
                .startsWith(QStringLiteral("app:company.thebrowser.browser|app:com.apple.mail|")));
        QVERIFY(QFile::exists(dataHome() + QStringLiteral("/Moorvane/library.json")));
    }

    // The first plain status captures the Dock into the library. After the file is swapped, Main
    // is still the active dock but is no longer on the Dock, and the live signature follows the
    // new file.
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
    }

    // A first start holds only Main, marked active. Its id is upper-case and 36 characters long.
    // The text form is a star, the name, the colour's name and the id, separated by two spaces,
    // one line per dock.
    void listShowsTheDocksWithTheActiveOneMarked() {
        const QJsonArray docks = json({QStringLiteral("list"), QStringLiteral("--json")}).array();
        QCOMPARE(docks.size(), 1);
        const QJsonObject first = docks.first().toObject();
        QCOMPARE(first.value(QStringLiteral("name")).toString(), QStringLiteral("Main"));
        QCOMPARE(first.value(QStringLiteral("color")).toString(), QStringLiteral("0A84FF"));
        QVERIFY(first.value(QStringLiteral("active")).toBool());
        const QString id = first.value(QStringLiteral("id")).toString();
        QCOMPARE(id, id.toUpper());
        QCOMPARE(id.size(), 36);

        const Run text = moorvane({QStringLiteral("list")});
        QCOMPARE(text.exitCode, 0);
        QCOMPARE(text.out, QByteArray("* Main  Blue  ") + id.toUtf8() + '\n');
    }

    // Every usage error exits with 2, prints nothing on standard output and one line on standard
    // error that starts with the program's name. It also creates no data folder.
    void usageErrorsSayWhatIsWrongInOneLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("unknown command") << QStringList{QStringLiteral("fly")} << 2;
        QTest::newRow("unknown option")
            << QStringList{QStringLiteral("status"), QStringLiteral("--xml")} << 2;
        QTest::newRow("stray argument")
            << QStringList{QStringLiteral("list"), QStringLiteral("extra")} << 2;
    }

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

    void helpTouchesNothing_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("program") << QStringList{QStringLiteral("--help")};
        QTest::newRow("status") << QStringList{QStringLiteral("status"), QStringLiteral("--help")};
        QTest::newRow("list") << QStringList{QStringLiteral("list"), QStringLiteral("-h")};
    }

    // Help on the program or on a command, whether asked with --help or -h, exits with 0, prints
    // the usage text and never creates the data folder.
    void helpTouchesNothing() {
        QFETCH(QStringList, arguments);
        const Run run = moorvane(arguments);
        QCOMPARE(run.exitCode, 0);
        QVERIFY(run.out.contains("Usage: moorvane"));
        QVERIFY(!QFile::exists(dataHome()));
    }

    // This test process opens a store on the same data folder and owns the library. A child run of
    // list must then exit with 1 and a one-line message, leaving the library file byte for byte as
    // it was.
    void aRunningStoreKeepsOtherProcessesOut() {
        fakes::FakeDockPreferenceDomain domain;
        fakes::FakeBundleInspector bundles;
        DockApplicator applicator(domain, bundles);
        DockStore running(applicator, DockStore::Options{dataHome(), {}});
        QVERIFY(running.ownsLibrary());
        // Empty when the file cannot be read. The later comparison would then expect the file to
        // stay empty.
        const QByteArray before = [&] {
            QFile file(running.fileURL());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }();

        const Run run = moorvane({QStringLiteral("list")});
        QCOMPARE(run.exitCode, 1);
        QCOMPARE(run.err.count('\n'), 1);
        QVERIFY2(run.err.contains("Another Moorvane process"), run.err.constData());
        QFile file(running.fileURL());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), before);
    }

    // Replaces the Dock file with bytes that are not a whole preference file. status still
    // succeeds and reports the signature the test expects for an empty Dock.
    void anUnreadableDockFileReadsAsAnEmptyDock() {
        QFile::remove(dockPlist());
        QFile file(dockPlist());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("bplist00 truncated");
        file.close();
        const QJsonObject status =
            json({QStringLiteral("status"), QStringLiteral("--json")}).object();
        QCOMPARE(status.value(QStringLiteral("liveSignature")).toString(), QStringLiteral("#"));
        // The first start captures that same empty Dock, so the active dock counts as on it.
        QVERIFY(status.value(QStringLiteral("activeOnDock")).toBool());
    }
};

// Runs with a QCoreApplication, since these tests only start processes and read files.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "tst_command_line.moc"
