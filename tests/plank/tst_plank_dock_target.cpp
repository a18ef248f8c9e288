// Plank driven through the one switch pipeline, with the real Plank on a display of its own:
// what it shows is captured, two docks are switched between and Plank lists the new items in
// the new order, and the ways Plank was seen to lose a write (a launcher read before it was
// written, an order written while it runs, no launchers folder on its first start, a web
// address as a launcher, the same item twice) each leave Plank with what was written. A Plank
// that does not come back is named as the Mac's Dock is.

#include "core/json/LibraryCodec.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "plank/PlankDesk.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace moorvane;
using moorvane::testing::PlankDesk;
using moorvane::testing::writeFile;

namespace {

// The identifier is "org.example." plus the name, the same stem as the sample desktop file it
// points to, so only names from sampleApps give a path that exists.
DockItem app(const QString &name) {
    return DockItem::application(QUuid::createUuid(), QStringLiteral("org.example.") + name,
                                 PlankDesk::applicationPath(name), name);
}

DockProfile dock(const QString &name, const QList<DockItem> &items,
                 const QList<DockOtherItem> &others,
                 const std::optional<DockAppearance> &appearance = std::nullopt) {
    // Created and modified share one instant, and every dock gets the same colour; only name,
    // items, others and appearance vary.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return DockProfile{QUuid::createUuid(),
                       name,
                       ProfileColor{QStringLiteral("30D158")},
                       items,
                       others,
                       appearance,
                       std::nullopt,
                       now,
                       now};
}

// A dock's tiles in a table's words: "Editor" (an application), "folder:Documents",
// "file:notes.txt" (in the desk's home), "link:https://…", "spacer".
DockProfile dockOf(const PlankDesk &desk, const QString &name, const QStringList &tiles) {
    // Folder and file tiles are made on disk in the desk's home first, so every path the target
    // writes exists.
    QList<DockItem> items;
    QList<DockOtherItem> others;
    for (const QString &tile : tiles) {
        const QString rest = tile.section(QLatin1Char(':'), 1);
        if (tile.startsWith(QLatin1String("folder:"))) {
            const QString path = desk.path(QStringLiteral("home/") + rest);
            QDir().mkpath(path);
            others.append(DockOtherItem::folder(QUuid::createUuid(), path, std::nullopt,
                                                std::nullopt, std::nullopt, std::nullopt));
        } else if (tile.startsWith(QLatin1String("file:"))) {
            const QString path = desk.path(QStringLiteral("home/") + rest);
            writeFile(path, "notes\n");
            others.append(DockOtherItem::file(QUuid::createUuid(), path, std::nullopt));
        } else if (tile.startsWith(QLatin1String("link:"))) {
            others.append(
                DockOtherItem::link(QUuid::createUuid(), rest, QStringLiteral("Example")));
        } else if (tile == QLatin1String("spacer")) {
            // Applications and spacers go to the item list and the rest to the other list, each in
            // tile order.
            items.append(DockItem::spacer(QUuid::createUuid()));
        } else {
            items.append(app(tile));
        }
    }
    return dock(name, items, others);
}

// The file URIs of the sample desktop files, in the given order, which is the form the running
// Plank returns for its applications.
QStringList uris(const QStringList &apps) {
    QStringList listed;
    for (const QString &name : apps) {
        listed.append(PlankDesk::applicationUri(name));
    }
    return listed;
}

// The library, the draft and the switcher over one target, as the programs build them.
struct Switching {
    Switching(DockTarget &target, const QList<DockProfile> &docks)
        : base(std::make_unique<QTemporaryDir>()) {
        // The library file is written before the store is built, so the store starts from these
        // docks.
        writeFile(base->filePath(QStringLiteral("Moorvane/library.json")),
                  LibraryCodec::encode(DockLibrary(docks, std::nullopt, QString(), std::nullopt)));
        store = std::make_unique<DockLibraryStore>(
            target, DockLibraryStore::Options{base->path(), {}, {}, {}, {}});
        draft = std::make_unique<DockDraft>(*store);
        // The switcher works over the draft and the same target the test reads back through.
        switcher = std::make_unique<DockSwitcher>(*draft, target, nullptr);
    }

    // Switches and waits for the outcome; `elapsed` is the time from the call to the outcome.
    std::optional<SwitchOutcome> to(const QUuid &id, qint64 *elapsed = nullptr) {
        // qWait turns the event loop, where the switch runs, every 10 ms until the callback has
        // set the outcome; after 20 s the empty optional says none came.
        std::optional<SwitchOutcome> outcome;
        QElapsedTimer timer;
        timer.start();
        switcher->request(SwitchRequest::toDock(id, SwitchRequest::Source::window),
                          [&outcome, &timer, elapsed](const SwitchOutcome &done) {
                              // Taken inside the callback, so it measures up to the outcome and
                              // not up to the end of polling, which can come up to 10 ms later.
                              if (elapsed) {
                                  *elapsed = timer.elapsed();
                              }
                              outcome = done;
                          });
        while (!outcome && timer.elapsed() < 20000) {
            QTest::qWait(10);
        }
        return outcome;
    }

    // Members go in reverse order of declaration, so the switcher, draft and store are gone before
    // the temporary folder is removed.
    std::unique_ptr<QTemporaryDir> base;
    std::unique_ptr<DockLibraryStore> store;
    std::unique_ptr<DockDraft> draft;
    std::unique_ptr<DockSwitcher> switcher;
};

// Item titles first, then the other items, the same order the expected lists below are written in.
QStringList titles(const QList<DockItem> &items, const QList<DockOtherItem> &others) {
    QStringList shown;
    for (const DockItem &item : items) {
        shown.append(item.title());
    }
    for (const DockOtherItem &item : others) {
        shown.append(item.title());
    }
    return shown;
}

// dock-items as `gsettings` prints it, as a list.
QStringList listed(const QString &printed) {
    // Turns gsettings' printed array into names: "['viewer.dockitem', 'editor.dockitem']" loses
    // its brackets, splits on ", ", and each part loses its quotes.
    QString inner = printed;
    // gsettings prints an empty array as "@as []"; once the prefix and brackets are gone the text
    // is empty, and SkipEmptyParts gives no names.
    if (inner.startsWith(QLatin1String("@as "))) {
        inner.remove(0, 4);
    }
    inner = inner.mid(1, inner.size() - 2);
    QStringList names;
    for (const QString &quoted : inner.split(QStringLiteral(", "), Qt::SkipEmptyParts)) {
        names.append(quoted.mid(1, quoted.size() - 2));
    }
    return names;
}

} // namespace

// Each slot builds its own PlankDesk, with its own folders, bus and Plank; only the display and
// the sample applications are shared.
class PlankDockTargetTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void capturesWhatPlankShows();
    void switchesPlankBetweenDocks();
    void keepsWhatWasWrittenThroughPlanksTraps_data();
    void keepsWhatWasWrittenThroughPlanksTraps();
    void namesAPlankThatDoesNotComeBack();
    void putsABackupBackAsItWasTaken();
};

void PlankDockTargetTest::initTestCase() {
    // Once for all slots, before any desk is made.
    QVERIFY2(PlankDesk::prepareProgram(), "Xvfb did not start");
}

void PlankDockTargetTest::cleanupTestCase() {
    PlankDesk::endProgram();
}

void PlankDockTargetTest::capturesWhatPlankShows() {
    PlankDesk desk;
    QVERIFY(desk.ready());
    const QString documents = desk.path(QStringLiteral("home/Documents"));
    QVERIFY(QDir().mkpath(documents));
    // Plank's own files, in its own order: an application, a folder, another application.
    QVERIFY(writeFile(desk.launchersFolder() + QStringLiteral("/viewer.dockitem"),
                      PlankLaunchers::encode(PlankDesk::applicationUri(QStringLiteral("Viewer")))));
    QVERIFY(writeFile(desk.launchersFolder() + QStringLiteral("/docs.dockitem"),
                      PlankLaunchers::encode(QStringLiteral("file://") + documents)));
    QVERIFY(writeFile(desk.launchersFolder() + QStringLiteral("/editor.dockitem"),
                      PlankLaunchers::encode(PlankDesk::applicationUri(QStringLiteral("Editor")))));
    QVERIFY(writeFile(desk.keyfile(), "[net/launchpad/plank/docks/dock1]\n"
                                      "dock-items=['viewer.dockitem', 'docs.dockitem', "
                                      "'editor.dockitem']\nicon-size=32\nposition='left'\n"));
    QVERIFY(desk.startPlank());
    // Plank's list of applications leaves the folder out, so the wait is for the two applications;
    // seeing them shows Plank has read its files.
    QTRY_COMPARE_WITH_TIMEOUT(desk.persistent(),
                              uris({QStringLiteral("Viewer"), QStringLiteral("Editor")}), 10000);

    // The target reads Plank's files and settings: the two applications, in Plank's order, become
    // items, the folder the one other item, icon-size 32 the tile size and 'left' the position.
    const auto target = desk.target();
    // An empty problem means the read found nothing to report.
    QCOMPARE(target->readProblem(), QString());
    const QList<DockItem> items = target->readItems();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0).bookmarkPath, PlankDesk::applicationPath(QStringLiteral("Viewer")));
    QCOMPARE(items.at(0).bundleIdentifier, QStringLiteral("org.example.Viewer"));
    QCOMPARE(items.at(1).displayName, QStringLiteral("Editor"));
    const QList<DockOtherItem> others = target->readOthers();
    QCOMPARE(others.size(), 1);
    QCOMPARE(others.at(0).kind, DockOtherItem::Kind::folder);
    QCOMPARE(others.at(0).path, documents);
    const DockAppearance appearance = target->readAppearance();
    QCOMPARE(appearance.tileSize, 32.0);
    QCOMPARE(appearance.position, DockAppearance::Position::left);
}

void PlankDockTargetTest::switchesPlankBetweenDocks() {
    PlankDesk desk;
    QVERIFY(desk.ready());
    QVERIFY(desk.startPlank());
    const auto target = desk.target();
    DockAppearance large;
    large.position = DockAppearance::Position::left;
    large.tileSize = 40;
    large.magnification = true;
    large.largeSize = 72;
    large.autohide = true;
    // Home takes the default appearance and Work the large one, so each switch changes position,
    // zoom and hiding as well as the items.
    DockProfile home =
        dockOf(desk, QStringLiteral("Home"), {QStringLiteral("Editor"), QStringLiteral("Viewer")});
    home.appearance = DockAppearance{};
    DockProfile work = dockOf(desk, QStringLiteral("Work"),
                              {QStringLiteral("Calculator"), QStringLiteral("spacer"),
                               QStringLiteral("Editor"), QStringLiteral("folder:Projects"),
                               QStringLiteral("link:https://example.org/handbook")});
    work.appearance = large;
    Switching switching(*target, {home, work});

    // Work, Home, then Work again: the third switch goes over a dock that was itself written by a
    // switch.
    for (const DockProfile &shown : {work, home, work}) {
        qint64 elapsed = 0;
        const std::optional<SwitchOutcome> outcome = switching.to(shown.id, &elapsed);
        QVERIFY(outcome);
        QCOMPARE(outcome->kind(), SwitchOutcome::Kind::switched);
        qInfo("Switch to %s: %lld ms from the call to Plank listing the new items",
              qPrintable(shown.name), elapsed);
        // Plank lists the new items at once, in the new order; its files and order say the same.
        const bool isWork = shown.id == work.id;
        const QStringList apps =
            isWork ? QStringList{QStringLiteral("Calculator"), QStringLiteral("Editor")}
                   : QStringList{QStringLiteral("Editor"), QStringLiteral("Viewer")};
        // Plank lists Work's link entry among its applications, as "link", but not the folder.
        QCOMPARE(desk.listedNames(), isWork ? QStringList(apps) << QStringLiteral("link") : apps);
        // The target reads items before others, so Work's titles end with the folder's name and
        // the link's title, and the spacer has none.
        QStringList expected = apps;
        if (isWork) {
            expected << QStringLiteral("Projects") << QStringLiteral("Example");
            // The spacer has no counterpart in Plank, and the switch says so.
            QVERIFY2(outcome->message().contains(QLatin1String("Spacer")),
                     qPrintable(outcome->message()));
        }
        QCOMPARE(titles(target->readItems(), target->readOthers()), expected);
        const QStringList order = listed(desk.setting(QStringLiteral("dock-items")));
        // One dock-items entry per shown tile, and the launchers folder holds exactly those files
        // and nothing left from the dock before; a map's keys come sorted, hence the sort.
        QCOMPARE(order.size(), expected.size());
        QStringList sorted = order;
        sorted.sort();
        QCOMPARE(QStringList(desk.launcherFiles().keys()), sorted);
        // Values as gsettings prints them, strings quoted and numbers bare; Home's default
        // appearance gives 'bottom', 133 and 'none'.
        QCOMPARE(desk.setting(QStringLiteral("position")),
                 isWork ? QStringLiteral("'left'") : QStringLiteral("'bottom'"));
        QCOMPARE(desk.setting(QStringLiteral("zoom-percent")),
                 isWork ? QStringLiteral("180") : QStringLiteral("133"));
        QCOMPARE(desk.setting(QStringLiteral("hide-mode")),
                 isWork ? QStringLiteral("'intelligent'") : QStringLiteral("'none'"));
    }
    // The link is an entry of Moorvane's own that Plank opens as a link.
    const QList<DockOtherItem> others = target->readOthers();
    // The last switch was to Work, so the last other item is its link, read back with its address.
    QCOMPARE(others.last().kind, DockOtherItem::Kind::link);
    QCOMPARE(others.last().url, QStringLiteral("https://example.org/handbook"));
    // Plank is still running after all three switches.
    QVERIFY(desk.running());
}

void PlankDockTargetTest::keepsWhatWasWrittenThroughPlanksTraps_data() {
    // running: whether Plank runs before the switch; tiles: Work's tiles; apps: what Plank then
    // lists; shown: the titles the target reads back.
    QTest::addColumn<bool>("running");
    QTest::addColumn<QStringList>("tiles");
    // What Plank lists: applications by name, Moorvane's link entries as "link".
    QTest::addColumn<QStringList>("apps");
    QTest::addColumn<QStringList>("shown");

    // Plank, running, writes its own order over one written beside it.
    QTest::newRow("the order changed while Plank runs")
        << true << QStringList{QStringLiteral("Viewer"), QStringLiteral("Editor")}
        << QStringList{QStringLiteral("Viewer"), QStringLiteral("Editor")}
        << QStringList{QStringLiteral("Viewer"), QStringLiteral("Editor")};
    // With no launchers folder Plank fills in defaults of its own on its first start.
    QTest::newRow("no launchers folder before Plank first starts")
        << false << QStringList{QStringLiteral("Calculator")}
        << QStringList{QStringLiteral("Calculator")} << QStringList{QStringLiteral("Calculator")};
    // Plank drops a launcher of a web address as invalid.
    QTest::newRow("a web address")
        << true
        << QStringList{QStringLiteral("Editor"), QStringLiteral("link:https://example.org/")}
        << QStringList{QStringLiteral("Editor"), QStringLiteral("link")}
        << QStringList{QStringLiteral("Editor"), QStringLiteral("Example")};
    // Plank holds one tile for one launcher URI.
    QTest::newRow("the same application twice")
        << true
        << QStringList{QStringLiteral("Editor"), QStringLiteral("Viewer"), QStringLiteral("Editor")}
        << QStringList{QStringLiteral("Editor"), QStringLiteral("Viewer")}
        << QStringList{QStringLiteral("Editor"), QStringLiteral("Viewer")};
    // Neither the folder nor the file is among Plank's applications; read back, items come before
    // others, so Viewer leads though the folder came first in the tiles.
    QTest::newRow("a folder and a file")
        << true
        << QStringList{QStringLiteral("folder:Music"), QStringLiteral("Viewer"),
                       QStringLiteral("file:notes.txt")}
        << QStringList{QStringLiteral("Viewer")}
        << QStringList{QStringLiteral("Viewer"), QStringLiteral("Music"),
                       QStringLiteral("notes.txt")};
}

void PlankDockTargetTest::keepsWhatWasWrittenThroughPlanksTraps() {
    QFETCH(bool, running);
    QFETCH(QStringList, tiles);
    QFETCH(QStringList, apps);
    QFETCH(QStringList, shown);
    PlankDesk desk;
    QVERIFY(desk.ready());
    const auto target = desk.target();
    const DockProfile home =
        dockOf(desk, QStringLiteral("Home"), {QStringLiteral("Editor"), QStringLiteral("Viewer")});
    const DockProfile work = dockOf(desk, QStringLiteral("Work"), tiles);
    Switching switching(*target, {home, work});
    // With Plank running, a first switch to Home puts a known dock in place and checks that Plank
    // lists it, so the switch to Work is a change over a running Plank.
    if (running) {
        QVERIFY(desk.startPlank());
        const std::optional<SwitchOutcome> first = switching.to(home.id);
        QVERIFY(first);
        QCOMPARE(first->kind(), SwitchOutcome::Kind::switched);
        QCOMPARE(desk.persistent(), uris({QStringLiteral("Editor"), QStringLiteral("Viewer")}));
    } else {
        // The no-launchers row needs a desk where Plank has never made its folder.
        QVERIFY(!QFileInfo::exists(desk.plankFolder()));
    }

    const std::optional<SwitchOutcome> outcome = switching.to(work.id);
    QVERIFY(outcome);
    QCOMPARE(outcome->kind(), SwitchOutcome::Kind::switched);
    if (running) {
        // The switch may have started a Plank of its own, which the desk then quits on the way
        // out.
        desk.owns();
    } else {
        // Nothing ran, so nothing was started: Plank reads the dock when the person starts it.
        QVERIFY(!desk.running());
        QVERIFY(desk.startPlank());
    }
    // Waits up to 10 s for Plank to list the expected names.
    QTRY_COMPARE_WITH_TIMEOUT(desk.listedNames(), apps, 10000);
    // A while later Plank has neither dropped a launcher nor written its own order.
    QTest::qWait(1000);
    QCOMPARE(desk.listedNames(), apps);
    QCOMPARE(titles(target->readItems(), target->readOthers()), shown);
    const QStringList order = listed(desk.setting(QStringLiteral("dock-items")));
    // The order holds one entry per shown tile and the launchers folder the same files; a file
    // that does not decode as a launcher reads as an empty URI and fails with its name.
    QCOMPARE(order.size(), shown.size());
    const QMap<QString, QString> files = desk.launcherFiles();
    QStringList sorted = order;
    sorted.sort();
    QCOMPARE(QStringList(files.keys()), sorted);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        QVERIFY2(!it.value().isEmpty(), qPrintable(it.key() + QStringLiteral(" is no launcher")));
    }
}

void PlankDockTargetTest::namesAPlankThatDoesNotComeBack() {
    PlankDesk desk;
    QVERIFY(desk.ready());
    QVERIFY(desk.startPlank());
    const auto target = desk.target();
    const DockProfile work = dockOf(desk, QStringLiteral("Work"),
                                    {QStringLiteral("Calculator"), QStringLiteral("Viewer")});
    Switching switching(*target, {work});
    // A `plank` that starts and ends at once, found first on the path.
    const QString stand = desk.path(QStringLiteral("bin/plank"));
    // A script named plank that exits at once with 0, so whatever starts `plank` gets a process
    // that never answers on the bus.
    QVERIFY(writeFile(stand, "#!/bin/sh\nexit 0\n"));
    QVERIFY(QFile::setPermissions(stand, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    const QByteArray path = qgetenv("PATH");
    // PATH is changed only around the one switch and put back before any check, so a failing check
    // cannot leave later slots running this script.
    qputenv("PATH", desk.path(QStringLiteral("bin")).toUtf8() + ':' + path);
    const std::optional<SwitchOutcome> outcome = switching.to(work.id);
    qputenv("PATH", path);

    QVERIFY(outcome);
    // The switch still counts as switched; its message carries the notice that Plank did not come
    // back.
    QCOMPARE(outcome->kind(), SwitchOutcome::Kind::switched);
    QVERIFY2(outcome->message().contains(PlankDockTarget::noReturnNotice()),
             qPrintable(outcome->message()));
    // No Plank answers on the desk's bus after the switch, so the one started earlier is gone too.
    QVERIFY(!desk.running());
    // The write stands, for the next Plank to read.
    QCOMPARE(titles(target->readItems(), target->readOthers()),
             (QStringList{QStringLiteral("Calculator"), QStringLiteral("Viewer")}));
}

// A backup keeps Plank's own files and settings, and puts them back with Plank's own order.
void PlankDockTargetTest::putsABackupBackAsItWasTaken() {
    PlankDesk desk;
    QVERIFY(desk.ready());
    QVERIFY(writeFile(desk.launchersFolder() + QStringLiteral("/viewer.dockitem"),
                      PlankLaunchers::encode(PlankDesk::applicationUri(QStringLiteral("Viewer")))));
    QVERIFY(writeFile(desk.launchersFolder() + QStringLiteral("/editor.dockitem"),
                      PlankLaunchers::encode(PlankDesk::applicationUri(QStringLiteral("Editor")))));
    QVERIFY(writeFile(desk.keyfile(), "[net/launchpad/plank/docks/dock1]\n"
                                      "dock-items=['viewer.dockitem', 'editor.dockitem']\n"
                                      "icon-size=56\nhide-mode='window-dodge'\n"));
    QVERIFY(desk.startPlank());
    QTRY_COMPARE_WITH_TIMEOUT(desk.listedNames(),
                              (QStringList{QStringLiteral("Viewer"), QStringLiteral("Editor")}),
                              10000);
    const auto target = desk.target();
    // Taken before the switch, while Plank shows its own files and order, icon size 56 and hide
    // mode 'window-dodge'.
    const DockTarget::Snapshot taken = target->snapshot();
    DockProfile work = dockOf(desk, QStringLiteral("Work"), {QStringLiteral("Calculator")});
    // The default appearance, whose hide mode 'none' shows below that the switch really changed
    // the settings.
    work.appearance = DockAppearance{};
    Switching switching(*target, {work});
    const std::optional<SwitchOutcome> outcome = switching.to(work.id);
    QVERIFY(outcome);
    QCOMPARE(desk.listedNames(), QStringList{QStringLiteral("Calculator")});
    QCOMPARE(desk.setting(QStringLiteral("hide-mode")), QStringLiteral("'none'"));

    // No error: the whole snapshot was written.
    QCOMPARE(target->writeSnapshot(taken), std::nullopt);
    // Scopes the callback, and lives until the slot ends, past the wait below.
    QObject context;
    std::optional<DockTarget::EffectResult> effect;
    // The effect reports later through the callback, so the wait turns the event loop for up to 10
    // s.
    target->takeEffect(&context,
                       [&effect](const DockTarget::EffectResult &result) { effect = result; });
    QTRY_VERIFY_WITH_TIMEOUT(effect.has_value(), 10000);
    // No error and no notice: Plank came back after the backup was put in place.
    QCOMPARE(effect->error, std::nullopt);
    QCOMPARE(effect->notice, QString());
    QCOMPARE(desk.listedNames(), (QStringList{QStringLiteral("Viewer"), QStringLiteral("Editor")}));
    // The order comes back as Plank's own launcher file names, and icon size and hide mode as they
    // were taken.
    QCOMPARE(listed(desk.setting(QStringLiteral("dock-items"))),
             (QStringList{QStringLiteral("viewer.dockitem"), QStringLiteral("editor.dockitem")}));
    QCOMPARE(desk.setting(QStringLiteral("icon-size")), QStringLiteral("56"));
    QCOMPARE(desk.setting(QStringLiteral("hide-mode")), QStringLiteral("'window-dodge'"));
}

MOORVANE_TEST_GUILESS_MAIN(PlankDockTargetTest)
#include "tst_plank_dock_target.moc"
