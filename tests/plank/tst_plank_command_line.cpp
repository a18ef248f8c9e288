// A person running Plank, from the command line: Moorvane finds Plank on a desktop that has no
// other dock it knows, captures what Plank shows, and switches to a second dock with a folder
// and a link and back; the real Plank lists each dock's items in its order.

#include "core/json/LibraryCodec.h"
#include "core/model/DockLibrary.h"
#include "plank/PlankDesk.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace moorvane;
using moorvane::testing::PlankDesk;
using moorvane::testing::readFile;
using moorvane::testing::writeFile;

// One slot drives the built command-line program against a desk running the real Plank; the other
// two slots start and end the display that every desk shares.
class PlankCommandLineTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void capturesAndSwitchesPlank();

private:
    static QString run(const QStringList &arguments, int *exitCode);
};

void PlankCommandLineTest::initTestCase() {
    // Must come before any PlankDesk, since the sample applications have to exist before GIO first
    // reads the data folders.
    QVERIFY2(PlankDesk::prepareProgram(), "Xvfb did not start");
    // Moorvane finds the dock by itself: nothing names one.
    for (const char *name : {"MOORVANE_DOCK", "XDG_CURRENT_DESKTOP", "GSETTINGS_SCHEMA_DIR"}) {
        qunsetenv(name);
    }
}

void PlankCommandLineTest::cleanupTestCase() {
    PlankDesk::endProgram();
}

QString PlankCommandLineTest::run(const QStringList &arguments, int *exitCode) {
    QProcess process;
    // The child inherits this process's environment, which the desk has pointed at its own folders
    // and bus, so it finds this desk's Plank.
    process.start(QStringLiteral(MOORVANE_BINARY), arguments);
    const bool finished = process.waitForFinished(60000);
    *exitCode = finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    // Standard output then standard error, joined, so a failure message shows both.
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

void PlankCommandLineTest::capturesAndSwitchesPlank() {
    PlankDesk desk;
    QVERIFY(desk.ready());
    QVERIFY(writeFile(desk.launchersFolder() + QStringLiteral("/editor.dockitem"),
                      PlankLaunchers::encode(PlankDesk::applicationUri(QStringLiteral("Editor")))));
    QVERIFY(writeFile(desk.launchersFolder() + QStringLiteral("/viewer.dockitem"),
                      PlankLaunchers::encode(PlankDesk::applicationUri(QStringLiteral("Viewer")))));
    // Written before Plank starts, so Plank reads this order on launch; the group path is the
    // desk's first dock, "dock1".
    QVERIFY(writeFile(desk.keyfile(), "[net/launchpad/plank/docks/dock1]\n"
                                      "dock-items=['editor.dockitem', 'viewer.dockitem']\n"));
    QVERIFY(desk.startPlank());
    // Waits up to 10 s for Plank to list both launchers in the keyfile's order.
    QTRY_COMPARE_WITH_TIMEOUT(desk.listedNames(),
                              (QStringList{QStringLiteral("Editor"), QStringLiteral("Viewer")}),
                              10000);

    int exitCode = 0;
    QString output = run({QStringLiteral("status")}, &exitCode);
    // The status must name Plank and its dock though nothing in the environment names either; its
    // exit code is not checked.
    QVERIFY2(output.contains(QLatin1String("Plank (dock1)")), qPrintable(output));
    output = run({QStringLiteral("capture"), QStringLiteral("Home")}, &exitCode);
    // capture writes the library under the desk's data folder, where the lines below read it back.
    QVERIFY2(exitCode == 0, qPrintable(output));

    // The person edits a second dock: an application, the first one again, a folder, a link.
    const QString libraryPath = desk.path(QStringLiteral("data/Moorvane/library.json"));
    QString error;
    std::optional<DockLibrary> library = LibraryCodec::decodeLibrary(readFile(libraryPath), &error);
    QVERIFY2(library, qPrintable(error));
    const auto named =
        std::find_if(library->profiles.cbegin(), library->profiles.cend(),
                     [](const DockProfile &dock) { return dock.name == QLatin1String("Home"); });
    QVERIFY(named != library->profiles.cend());
    const DockProfile home = *named;
    // The captured Home holds Plank's two applications in Plank's order, Editor first, its path
    // being the sample desktop file.
    QCOMPARE(home.items.size(), 2);
    QCOMPARE(home.items.at(0).bookmarkPath, PlankDesk::applicationPath(QStringLiteral("Editor")));
    const QString projects = desk.path(QStringLiteral("home/Projects"));
    QVERIFY(QDir().mkpath(projects));
    // A copy of Home under a new id, so both docks stand in the library at once; its Calculator
    // item carries only an identifier, with no path or name.
    DockProfile work = home;
    work.id = QUuid::createUuid();
    work.name = QStringLiteral("Work");
    work.items = {DockItem::application(QUuid::createUuid(),
                                        QStringLiteral("org.example.Calculator"), std::nullopt,
                                        std::nullopt),
                  home.items.at(0)};
    work.otherItems = QList<DockOtherItem>{
        DockOtherItem::folder(QUuid::createUuid(), projects, std::nullopt, std::nullopt,
                              std::nullopt, std::nullopt),
        DockOtherItem::link(QUuid::createUuid(), QStringLiteral("https://example.org/"),
                            QStringLiteral("Example"))};
    library->profiles.append(work);
    // Written back to the file, which each later run of the program reads.
    QVERIFY(writeFile(libraryPath, LibraryCodec::encode(*library)));

    // Plank's list holds applications and Moorvane's link entry, shown as "link", but not the
    // folder, so Work lists three names.
    const QList<QPair<QString, QStringList>> switches = {
        {QStringLiteral("Work"),
         {QStringLiteral("Calculator"), QStringLiteral("Editor"), QStringLiteral("link")}},
        {QStringLiteral("Home"), {QStringLiteral("Editor"), QStringLiteral("Viewer")}}};
    for (const auto &[name, listed] : switches) {
        output = run({QStringLiteral("use"), name}, &exitCode);
        QVERIFY2(exitCode == 0, qPrintable(output));
        // The use may leave a Plank that Moorvane started, which the desk must then quit at the
        // end.
        desk.owns();
        // Plank lists the new items as soon as the command has returned.
        QCOMPARE(desk.listedNames(), listed);
    }
    // After the switch back to Home, no launcher named for Work's folder is left behind.
    QVERIFY(!QFileInfo::exists(desk.launchersFolder() + QStringLiteral("/Projects.dockitem")));
}

MOORVANE_TEST_GUILESS_MAIN(PlankCommandLineTest)
#include "tst_plank_command_line.moc"
