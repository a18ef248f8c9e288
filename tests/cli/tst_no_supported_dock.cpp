// `moorvane` on a desktop whose dock Moorvane cannot drive: a switch and its dry run both
// fail with the same sentence and the same exit status, whether the command does the work
// itself or asks the running application, and the library stays as it was.

#include "bus/AutomationBus.h"
#include "core/dock/UnsupportedDockTarget.h"
#include "core/json/LibraryCodec.h"
#include "core/model/DockLibrary.h"
#include "support/PrivateSessionBus.h"
#include "support/ProgramRun.h"
#include "support/TestRegistry.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace moorvane;
using moorvane::testing::logErrorsIfFailed;
using moorvane::testing::PrivateSessionBus;
using moorvane::testing::Run;
using moorvane::testing::runProgram;

namespace {

// Each call gives the profile and its one item fresh random ids, so two calls with the same name
// still differ. Both timestamps are the same fixed instant.
DockProfile dock(const QString &name) {
    const QDateTime created = QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC);
    return DockProfile{
        QUuid::createUuid(),
        name,
        ProfileColor{QStringLiteral("0A84FF")},
        {DockItem::application(QUuid::createUuid(), QStringLiteral("org.example.Editor"),
                               std::nullopt, std::nullopt)},
        std::nullopt,
        std::nullopt,
        std::nullopt,
        created,
        created};
}

} // namespace

// Each data row runs the real `moorvane` binary in a fresh temporary home against a library of two
// docks. Some rows first start the application on a private session bus. Every row then checks the
// exit status, the single error line, the empty standard output, the unchanged library bytes and
// an empty backups folder.
class NoSupportedDockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void switchAndDryRunFailAlike_data();
    void switchAndDryRunFailAlike();

private:
    // Every folder the environment points the program at is resolved here, inside the one
    // temporary folder.
    QString path(const QString &relative) const { return m_folder.filePath(relative); }
    QString libraryPath() const { return path(QStringLiteral("data/Moorvane/library.json")); }
    QProcessEnvironment environment(bool withBus) const;
    Run moorvane(const QStringList &arguments, bool withBus) const;
    QByteArray libraryBytes() const;
    bool applicationAnswers() const;

    // Lives for the whole test case; `init` removes and rewrites only the data folder.
    QTemporaryDir m_folder;
    PrivateSessionBus m_bus;
    // Set only by rows where the application runs; `cleanup` quits it and resets it to empty.
    std::unique_ptr<QProcess> m_application;
};

// Starts from the real environment and strips anything that could lead the program to a real dock,
// a display or the user's own session bus. It then points the home and XDG folders into the
// temporary folder.
QProcessEnvironment NoSupportedDockTest::environment(bool withBus) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name :
         {QStringLiteral("MOORVANE_DOCK_PLIST"), QStringLiteral("DISPLAY"),
          QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("DBUS_SESSION_BUS_ADDRESS")}) {
        environment.remove(name);
    }
    // A value naming no dock Moorvane has: the desktop's own dock is never guessed at.
    environment.insert(QStringLiteral("MOORVANE_DOCK"), QStringLiteral("none"));
    environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    // Offscreen lets the application start with `DISPLAY` and `WAYLAND_DISPLAY` removed.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Without a bus address the command cannot reach a running application, so it does the work
    // itself; with one it can ask the application started on the private bus.
    if (withBus) {
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    }
    return environment;
}

Run NoSupportedDockTest::moorvane(const QStringList &arguments, bool withBus) const {
    return runProgram(QStringLiteral(MOORVANE_BINARY), arguments, environment(withBus));
}

QByteArray NoSupportedDockTest::libraryBytes() const {
    QFile file(libraryPath());
    // A library that cannot be opened reads as empty bytes, so a deleted library no longer equals
    // the bytes taken before the run.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool NoSupportedDockTest::applicationAnswers() const {
    // Polled repeatedly; Qt hands back the existing connection named "test" rather than opening
    // another.
    QDBusConnection bus = QDBusConnection::connectToBus(m_bus.address(), QStringLiteral("test"));
    return bus.interface() && bus.interface()->isServiceRegistered(AutomationBus::serviceName);
}

void NoSupportedDockTest::initTestCase() {
    QVERIFY(m_folder.isValid());
    // The private bus is started once for all rows. An empty address means no dbus-daemon, and the
    // whole case is skipped rather than failed.
    if (m_bus.start().isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus of the test's own.");
    }
}

void NoSupportedDockTest::init() {
    // Removing data each row keeps one row's library edits or backups from being seen by the next.
    QDir(path(QStringLiteral("data"))).removeRecursively();
    for (const char *folder : {"home", "config", "data/Moorvane", "runtime"}) {
        QVERIFY(QDir().mkpath(path(QString::fromUtf8(folder))));
    }
    // `XDG_RUNTIME_DIR` is made owner-only, as the XDG Base Directory rules expect of it.
    QVERIFY(QFile::setPermissions(path(QStringLiteral("runtime")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const DockProfile home = dock(QStringLiteral("Home"));
    const DockProfile work = dock(QStringLiteral("Work"));
    QFile library(libraryPath());
    QVERIFY(library.open(QIODevice::WriteOnly));
    // Two docks, Home and Work, with Home's id as the second argument, so `use Work` names a dock
    // other than Home.
    library.write(LibraryCodec::encode(DockLibrary({home, work}, home.id, {}, std::nullopt)));
    library.close();
}

void NoSupportedDockTest::cleanup() {
    if (m_application) {
        // Asks the running application to quit through the same command, with the bus. After 20
        // seconds the process is killed, and its errors are logged only if the row failed.
        moorvane({QStringLiteral("quit")}, true);
        if (!m_application->waitForFinished(20000)) {
            m_application->kill();
            m_application->waitForFinished();
        }
        logErrorsIfFailed(*m_application);
        m_application.reset();
    }
}

// Five cases each run twice, first by the command alone and then through the running application,
// giving ten rows that expect the same output either way.
void NoSupportedDockTest::switchAndDryRunFailAlike_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("applicationRuns");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("error");

    // Built from `UnsupportedDockTarget::problem()`, so the expected sentence follows that text
    // wherever it is changed.
    const QString refused = QStringLiteral("Moorvane could not apply this dock. ") +
                            UnsupportedDockTarget::problem() +
                            QStringLiteral(" Nothing was changed.");
    // A missing dock exits with 3, not the 4 of a refused switch, even on a dry run.
    const QString missing = QStringLiteral("No dock has the name or id \u201CNowhere\u201D.");
    for (const bool runs : {false, true}) {
        const char *where = runs ? "application" : "command";
        QTest::addRow("%s: use", where)
            << QStringList{QStringLiteral("use"), QStringLiteral("Work")} << runs << 4 << refused;
        QTest::addRow("%s: use --dry-run", where)
            << QStringList{QStringLiteral("use"), QStringLiteral("--dry-run"),
                           QStringLiteral("Work")}
            << runs << 4 << refused;
        QTest::addRow("%s: use --dry-run --json", where)
            << QStringList{QStringLiteral("use"), QStringLiteral("--dry-run"),
                           QStringLiteral("--json"), QStringLiteral("Work")}
            << runs << 4 << refused;
        QTest::addRow("%s: next --dry-run", where)
            << QStringList{QStringLiteral("next"), QStringLiteral("--dry-run")} << runs << 4
            << refused;
        // A dock that does not exist is said first, as the switch says it.
        QTest::addRow("%s: use --dry-run, no such dock", where)
            << QStringList{QStringLiteral("use"), QStringLiteral("--dry-run"),
                           QStringLiteral("Nowhere")}
            << runs << 3 << missing;
    }
}

void NoSupportedDockTest::switchAndDryRunFailAlike() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, applicationRuns);
    QFETCH(int, exitCode);
    QFETCH(QString, error);

    if (applicationRuns) {
        m_application = std::make_unique<QProcess>();
        m_application->setProcessEnvironment(environment(true));
        m_application->start(QStringLiteral(MOORVANE_BINARY), QStringList{});
        QVERIFY(m_application->waitForStarted());
        // Waiting also ends if the application exits early; the comparison that follows then fails
        // the row.
        QTRY_VERIFY_WITH_TIMEOUT(
            applicationAnswers() || m_application->state() != QProcess::Running, 20000);
        QCOMPARE(m_application->state(), QProcess::Running);
    }
    // Taken after the application has started, so anything it writes at startup is part of the
    // baseline.
    const QByteArray before = libraryBytes();

    const Run run = moorvane(arguments, applicationRuns);
    QCOMPARE(run.exitCode, exitCode);
    // Exactly one line on standard error, prefixed "moorvane: ", and nothing on standard output,
    // with or without --json.
    QCOMPARE(QString::fromUtf8(run.err), QStringLiteral("moorvane: ") + error + QLatin1Char('\n'));
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(libraryBytes(), before);
    QVERIFY(QDir(path(QStringLiteral("data/Moorvane/backups"))).isEmpty());
}

MOORVANE_TEST_GUILESS_MAIN(NoSupportedDockTest)
#include "tst_no_supported_dock.moc"
