/*
 * Reads five stored Dock preference files, fixture(1) to fixture(5), through DockApplicator wired
 * to the Linux platform services, and checks the parsed results against values written out by hand
 * for each file. The slots cover the applications side (tile order, spacers, single records), the
 * folder tiles on the other side, the appearance settings, and the raw arrays. The raw arrays are
 * also reread straight from the file and round-tripped through XML and binary. Each test builds
 * its own RealDock, so every check starts from a fresh read of the file. Indexes and counts in the
 * tables include spacer tiles, so the name lists and raw counts agree.
 */
#include "core/dock/DockApplicator.h"
#include "platform/linux/system/LinuxBundleInspector.h"
#include "platform/linux/system/LinuxProcessRunner.h"
#include "platform/linux/system/LinuxWorkspace.h"
#include "platform/linux/system/PlistFileDockPreferenceDomain.h"
#include "plist/PlistValue.h"
#include "support/ModelPrinting.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QTest>

using namespace moorvane;

namespace {

// Marks a spacer tile's place in the names column, since a spacer carries no display name of its
// own.
const QString spacerName = QStringLiteral("<spacer>");

// Builds the path from the build-time MOORVANE_REAL_DOCKS directory; for example, fixture(3) gives
// that directory followed by "/mac-dock-3.plist".
QString fixture(int number) {
    return QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-%1.plist").arg(number);
}

// One expected folder tile of the other side, listed in file order; documentsSide compares each
// field with the optional value read for that tile.
struct ExpectedFolder {
    QString path;
    QString label;
    FolderDisplay display;
    FolderSort sort;
    FolderView view;
};

// A read of one real preference file through the services the program runs with.
struct RealDock {
    // Members are constructed in declaration order, so bundles, workspace and processes are
    // declared before applicator and are already built when it receives them.
    explicit RealDock(int number)
        : domain(fixture(number))
        , applicator(domain, bundles, workspace, processes) {}

    // Reads the fixture file chosen by number.
    PlistFileDockPreferenceDomain domain;
    LinuxBundleInspector bundles;
    LinuxWorkspace workspace;
    LinuxProcessRunner processes;
    // Every test slot reads through this applicator: pinned items, other items, appearance and the
    // raw arrays.
    DockApplicator applicator;
};

} // namespace

Q_DECLARE_METATYPE(QList<ExpectedFolder>)
Q_DECLARE_METATYPE(moorvane::DockAppearance)

class TestRealDocks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void applicationsSide_data();
    void applicationsSide();
    void applicationRecords();
    void documentsSide_data();
    void documentsSide();
    void appearance_data();
    void appearance();
    void rawArraysHoldEveryValue_data();
    void rawArraysHoldEveryValue();
};

// names lists every pinned tile in Dock order, with spacerName wherever a spacer sits.
void TestRealDocks::applicationsSide_data() {
    QTest::addColumn<int>("dock");
    QTest::addColumn<QStringList>("names");
    const QString spacer = spacerName;

    QTest::newRow("mac-dock-1 (xml)")
        << 1 << QStringList{QStringLiteral("Arc"),      QStringLiteral("Warp"),
                            QStringLiteral("Calendar"), QStringLiteral("Visual Studio Code"),
                            QStringLiteral("Slack"),    QStringLiteral("Google Chrome")};
    // Three spacers among 18 tiles. rawArraysHoldEveryValue expects 18 elements for this file, so
    // spacers are elements of the stored array just like applications.
    QTest::newRow("mac-dock-2") << 2
                                << QStringList{QStringLiteral("Safari"),
                                               QStringLiteral("Music"),
                                               QStringLiteral("Mail"),
                                               spacer,
                                               QStringLiteral("Messages"),
                                               QStringLiteral("WhatsApp"),
                                               spacer,
                                               QStringLiteral("Calendar"),
                                               QStringLiteral("Notes"),
                                               QStringLiteral("Ulysses"),
                                               spacer,
                                               QStringLiteral("Xcode"),
                                               QStringLiteral("Tower"),
                                               QStringLiteral("Visual Studio Code"),
                                               QStringLiteral("App Store"),
                                               QStringLiteral("System Settings"),
                                               QStringLiteral("iTerm"),
                                               QStringLiteral("iPhone Mirroring")};
    // Names are the stored labels, not bundle file names: index 8 reads "Réglages Système", while
    // applicationRecords expects its path to end in "System Settings.app".
    QTest::newRow("mac-dock-3") << 3 << QStringList{QStringLiteral("Arc"),
                                                    QStringLiteral("Mail"),
                                                    QStringLiteral("Slack"),
                                                    QStringLiteral("Photos"),
                                                    QStringLiteral("Calendrier"),
                                                    QStringLiteral("Rappels"),
                                                    QStringLiteral("Notes"),
                                                    QStringLiteral("Warp"),
                                                    QStringLiteral("Réglages Système"),
                                                    QStringLiteral("IntelliJ IDEA")};
    QTest::newRow("mac-dock-4") << 4
                                << QStringList{QStringLiteral("Launchpad"),
                                               QStringLiteral("Safari"),
                                               QStringLiteral("Arc"),
                                               QStringLiteral("Messages"),
                                               QStringLiteral("Discord"),
                                               QStringLiteral("Slack"),
                                               QStringLiteral("WhatsApp"),
                                               QStringLiteral("Mail"),
                                               QStringLiteral("Photos"),
                                               QStringLiteral("Maps"),
                                               QStringLiteral("FaceTime"),
                                               QStringLiteral("Calendar"),
                                               QStringLiteral("Reminders"),
                                               QStringLiteral("Notes"),
                                               QStringLiteral("Home"),
                                               QStringLiteral("Clock"),
                                               QStringLiteral("App Store"),
                                               QStringLiteral("Music"),
                                               QStringLiteral("Spotify"),
                                               QStringLiteral("Plex"),
                                               QStringLiteral("System Settings"),
                                               QStringLiteral("Final Cut Pro"),
                                               QStringLiteral("Screen Sharing"),
                                               QStringLiteral("Microsoft Remote Desktop"),
                                               QStringLiteral("Visual Studio Code"),
                                               QStringLiteral("Xcode"),
                                               QStringLiteral("GitHub Desktop"),
                                               QStringLiteral("Tabby"),
                                               QStringLiteral("Bitwarden"),
                                               QStringLiteral("Quicken"),
                                               QStringLiteral("Microsoft OneNote"),
                                               QStringLiteral("Microsoft Word"),
                                               QStringLiteral("Steam"),
                                               QStringLiteral("PS Remote Play"),
                                               QStringLiteral("Game Capture HD"),
                                               QStringLiteral("Twitter")};
    QTest::newRow("mac-dock-5") << 5
                                << QStringList{QStringLiteral("Launchpad"),
                                               QStringLiteral("App Store"),
                                               QStringLiteral("Calendar"),
                                               QStringLiteral("Skype"),
                                               QStringLiteral("iTerm"),
                                               QStringLiteral("Sublime Text 2"),
                                               QStringLiteral("IntelliJ IDEA 15 CE"),
                                               QStringLiteral("System Preferences"),
                                               QStringLiteral("Google Chrome")};
}

// Reduces the pinned items to a list of names and compares it in one go, so order, count and
// spacer placement are all checked together.
void TestRealDocks::applicationsSide() {
    QFETCH(int, dock);
    QFETCH(QStringList, names);
    const RealDock real(dock);
    const QList<DockItem> items = real.applicator.readPinnedItems();

    QStringList seen;
    for (const DockItem &item : items) {
        if (item.kind == DockItem::Kind::spacer) {
            seen.append(spacerName);
            // A spacer must carry no identifier, path or name at all.
            QVERIFY(!item.bundleIdentifier && !item.bookmarkPath && !item.displayName);
            continue;
        }
        // value_or keeps a missing name from stopping the loop; it shows up as an empty entry in
        // the final comparison instead.
        seen.append(item.displayName.value_or(QString()));
        // Every application of a real Dock is known by identifier and by a plain path.
        QVERIFY(item.bundleIdentifier && !item.bundleIdentifier->isEmpty());
        QVERIFY(item.bookmarkPath);
        const QString &path = *item.bookmarkPath;
        // The path must be absolute and name an .app bundle, for example "/Applications/Visual
        // Studio Code.app".
        QVERIFY2(path.startsWith(QLatin1Char('/')) && path.endsWith(QStringLiteral(".app")),
                 qPrintable(path));
        // No '%' may remain in the path, so paths are compared as plain characters;
        // applicationRecords expects a literal space in "Visual Studio Code.app".
        QVERIFY2(!path.contains(QLatin1Char('%')), qPrintable(path));
    }
    QCOMPARE(seen, names);
}

// Spot-checks single application tiles. index is a position in readPinnedItems and counts spacers;
// for example, index 8 in fixture 3 is the ninth entry of that file's names list.
void TestRealDocks::applicationRecords() {
    struct Case {
        int dock;
        qsizetype index;
        QString identifier;
        QString path;
        QString name;
    };
    const Case cases[] = {
        {2, 0, QStringLiteral("com.apple.Safari"),
         QStringLiteral("/System/Volumes/Preboot/Cryptexes/App/System/Applications/Safari.app"),
         QStringLiteral("Safari")},
        {1, 3, QStringLiteral("com.microsoft.VSCode"),
         QStringLiteral("/Applications/Visual Studio Code.app"),
         QStringLiteral("Visual Studio Code")},
        {3, 8, QStringLiteral("com.apple.systempreferences"),
         QStringLiteral("/System/Applications/System Settings.app"),
         QStringLiteral("Réglages Système")},
        // "file-type" 169 and 1 are still applications.
        {4, 0, QStringLiteral("com.apple.launchpad.launcher"),
         QStringLiteral("/System/Applications/Launchpad.app"), QStringLiteral("Launchpad")},
        {4, 26, QStringLiteral("com.github.GitHubClient"),
         QStringLiteral("/Applications/GitHub Desktop.app"), QStringLiteral("GitHub Desktop")},
        // A tile without a GUID.
        {5, 8, QStringLiteral("com.google.Chrome"),
         QStringLiteral("/opt/homebrew-cask/Caskroom/google-chrome/latest/Google Chrome.app"),
         QStringLiteral("Google Chrome")},
    };
    for (const Case &expected : cases) {
        // A fresh RealDock per case rereads the fixture even when two cases share a file, as the
        // two fixture-4 cases do.
        const RealDock real(expected.dock);
        const QList<DockItem> items = real.applicator.readPinnedItems();
        // Checked first so that items.at() is only reached with an index in range.
        QVERIFY(expected.index < items.size());
        const DockItem &item = items.at(expected.index);
        QCOMPARE(item.kind, DockItem::Kind::application);
        QCOMPARE(item.bundleIdentifier, std::optional<QString>(expected.identifier));
        QCOMPARE(item.bookmarkPath, std::optional<QString>(expected.path));
        QCOMPARE(item.displayName, std::optional<QString>(expected.name));
        // Reads from these files set neither opensWhenUsed nor openTarget on an application tile.
        QVERIFY(!item.opensWhenUsed && !item.openTarget);
    }
}

void TestRealDocks::documentsSide_data() {
    QTest::addColumn<int>("dock");
    QTest::addColumn<QList<ExpectedFolder>>("folders");

    QTest::newRow("mac-dock-1 (xml)")
        << 1
        << QList<ExpectedFolder>{
               {QStringLiteral("/Users/alex/screenshots"), QStringLiteral("screenshots"),
                FolderDisplay::stack, FolderSort::name, FolderView::automatic},
               {QStringLiteral("/Users/alex/Downloads"), QStringLiteral("Downloads"),
                FolderDisplay::stack, FolderSort::dateAdded, FolderView::fan}};
    QTest::newRow("mac-dock-2") << 2
                                << QList<ExpectedFolder>{
                                       {QStringLiteral("/Users/danielmunoz/Downloads"),
                                        QStringLiteral("Downloads"), FolderDisplay::stack,
                                        FolderSort::dateAdded, FolderView::automatic}};
    // Labels come from the file, not from the path: the Pictures folder reads as "Images" and
    // Downloads as "Téléchargements".
    QTest::newRow("mac-dock-3")
        << 3
        << QList<ExpectedFolder>{
               {QStringLiteral("/Applications"), QStringLiteral("Applications"),
                FolderDisplay::folder, FolderSort::name, FolderView::automatic},
               {QStringLiteral("/Users/fonimus/Pictures"), QStringLiteral("Images"),
                FolderDisplay::folder, FolderSort::name, FolderView::automatic},
               {QStringLiteral("/Users/fonimus/Documents"), QStringLiteral("Documents"),
                FolderDisplay::folder, FolderSort::name, FolderView::automatic},
               {QStringLiteral("/Users/fonimus/Downloads"), QStringLiteral("Téléchargements"),
                FolderDisplay::folder, FolderSort::dateAdded, FolderView::automatic}};
    QTest::newRow("mac-dock-4") << 4
                                << QList<ExpectedFolder>{
                                       {QStringLiteral("/Users/jordanbueno/Downloads"),
                                        QStringLiteral("Downloads"), FolderDisplay::stack,
                                        FolderSort::dateAdded, FolderView::fan}};
    QTest::newRow("mac-dock-5") << 5
                                << QList<ExpectedFolder>{
                                       {QStringLiteral("/Users/johndoyle/Documents"),
                                        QStringLiteral("Documents"), FolderDisplay::stack,
                                        FolderSort::dateAdded, FolderView::automatic},
                                       {QStringLiteral("/Users/johndoyle/Downloads"),
                                        QStringLiteral("Downloads"), FolderDisplay::stack,
                                        FolderSort::dateAdded, FolderView::fan}};
}

// Sizes are compared first so that folders.at(i) stays in range inside the loop.
void TestRealDocks::documentsSide() {
    QFETCH(int, dock);
    QFETCH(QList<ExpectedFolder>, folders);
    const RealDock real(dock);
    const QList<DockOtherItem> items = real.applicator.readOtherItems();
    QCOMPARE(items.size(), folders.size());
    for (qsizetype i = 0; i < items.size(); ++i) {
        const DockOtherItem &item = items.at(i);
        const ExpectedFolder &expected = folders.at(i);
        QCOMPARE(item.kind, DockOtherItem::Kind::folder);
        QCOMPARE(item.path, std::optional<QString>(expected.path));
        QCOMPARE(item.label, std::optional<QString>(expected.label));
        QCOMPARE(item.display, std::optional<FolderDisplay>(expected.display));
        QCOMPARE(item.sort, std::optional<FolderSort>(expected.sort));
        QCOMPARE(item.view, std::optional<FolderView>(expected.view));
        // A folder tile read from these files carries no url.
        QVERIFY(!item.url);
    }
}

// DockAppearance is built by aggregate initialisation, so each row's values follow its member
// order; reordering those members changes what every row asserts. Every row starts with true.
void TestRealDocks::appearance_data() {
    QTest::addColumn<int>("dock");
    QTest::addColumn<DockAppearance>("expected");
    using Position = DockAppearance::Position;
    QTest::newRow("mac-dock-1 (xml)")
        << 1 << DockAppearance{true, 53, false, 128, Position::bottom, true, false};
    QTest::newRow("mac-dock-2") << 2
                                << DockAppearance{true, 36, false, 128, Position::left, true, true};
    // An integer tile size, as some Docks store it.
    QTest::newRow("mac-dock-3") << 3 << DockAppearance{true, 50,   false, 16, Position::bottom,
                                                       true, false};
    QTest::newRow("mac-dock-4") << 4 << DockAppearance{true,  40,  true, 65, Position::bottom,
                                                       false, true};
    // Fixture 5 holds no appearance settings, so this row pins down the values readAppearance
    // gives when they are absent.
    QTest::newRow("mac-dock-5 (no settings)")
        << 5 << DockAppearance{true, 48, false, 64, Position::bottom, false, true};
}

void TestRealDocks::appearance() {
    QFETCH(int, dock);
    QFETCH(DockAppearance, expected);
    const RealDock real(dock);
    const DockAppearance read = real.applicator.readAppearance();
    QCOMPARE(read, expected); // isEnabled included: a read always enables
}

// apps matches the length of each names list in applicationsSide, spacers included, and others
// matches the number of folders in documentsSide.
void TestRealDocks::rawArraysHoldEveryValue_data() {
    QTest::addColumn<int>("dock");
    QTest::addColumn<int>("apps");
    QTest::addColumn<int>("others");
    QTest::newRow("mac-dock-1 (xml)") << 1 << 6 << 2;
    QTest::newRow("mac-dock-2") << 2 << 18 << 1;
    QTest::newRow("mac-dock-3") << 3 << 10 << 4;
    QTest::newRow("mac-dock-4") << 4 << 36 << 1;
    QTest::newRow("mac-dock-5") << 5 << 9 << 2;
}

// Parses the fixture independently with PlistValue::fromBytes and compares it with the
// applicator's raw reads, so any value dropped or altered on the way in shows up.
void TestRealDocks::rawArraysHoldEveryValue() {
    QFETCH(int, dock);
    QFETCH(int, apps);
    QFETCH(int, others);
    QFile file(fixture(dock));
    // Stops the test at once if the fixture cannot be opened.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const PlistValue stored = PlistValue::fromBytes(file.readAll());
    const RealDock real(dock);

    // For one key, checks that the raw read and the stored array both hold count elements. Element
    // i must match element i of the file by value and by key list. The raw value must then survive
    // being written out and parsed again.
    const auto check = [&](const QString &key, const PlistValue &readValue, int count) {
        const PlistNode array = stored.node().member(key);
        const QList<PlistNode> read = readValue.node().elements();
        QCOMPARE(read.size(), count);
        QCOMPARE(array.size(), qsizetype(count));
        for (qsizetype i = 0; i < read.size(); ++i) {
            // Each element is compared by value through copy().
            QVERIFY(read.at(i).copy() == array.at(i).copy());
            QCOMPARE(read.at(i).keys(), array.at(i).keys());
        }
        // A backup is written as XML; it must bring back the same values.
        const PlistValue &backup = readValue;
        // Both serialisations must parse back equal to the value read, so an XML backup and a
        // binary one restore the same content.
        QVERIFY(PlistValue::fromBytes(backup.toXml()) == backup);
        QVERIFY(PlistValue::fromBytes(backup.toBinary()) == backup);
    };
    // The same check runs for both sides of the Dock.
    check(QStringLiteral("persistent-apps"), real.applicator.readRawPersistentApps(), apps);
    check(QStringLiteral("persistent-others"), real.applicator.readRawPersistentOthers(), others);

    // Values of every kind the Dock stores come through with their type.
    // Views live only as long as the value they look into.
    const PlistValue folders = real.applicator.readRawPersistentOthers();
    // tile-data of the first folder tile in persistent-others.
    const PlistNode folderData = folders.node().at(0).member(QStringLiteral("tile-data"));
    // The signed value -1 must come through unchanged as an integer.
    QCOMPARE(folderData.member(QStringLiteral("preferreditemsize")).toInteger(),
             std::optional<qint64>(-1));
    QCOMPARE(folderData.member(QStringLiteral("book")).type(), PlistNode::Type::data);
    // More than 200 bytes of the book blob must come through, not just a node of the right type.
    QVERIFY(folderData.member(QStringLiteral("book")).toData()->size() > 200);
    // file-type must stay an integer node.
    QCOMPARE(folderData.member(QStringLiteral("file-type")).type(), PlistNode::Type::integer);
}

MOORVANE_TEST_GUILESS_MAIN(TestRealDocks)
#include "tst_real_docks.moc"
