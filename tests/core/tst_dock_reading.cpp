/*
 * Checks how DockApplicator turns the Dock preference domain into records, using fakes so that no
 * real preferences, file system or processes are involved. Each test fills a fresh
 * FakeDockPreferenceDomain, wraps it with a FakeBundleInspector in an applicator from reader(),
 * and compares what the read methods return: DockItem records from "persistent-apps",
 * DockOtherItem records from "persistent-others", the raw arrays kept for backups, the appearance
 * settings and the live signature. The table-driven tests pair a _data slot, which builds one row
 * per case from the small plist builders below, with a slot that QFETCHes the row and runs one
 * read. DockLocation::normalizePath is also tested on its own, since both kinds of tile depend on
 * how it turns stored locations into paths.
 */
#include "core/dock/DockApplicator.h"
#include "core/dock/DockLocation.h"
#include "core/signature/DockLayout.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeWorkspace.h"
#include "plist/PlistValue.h"
#include "support/ModelPrinting.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QTest>
#include <functional>
#include <utility>

using namespace moorvane;
using fakes::FakeBundleInspector;
using fakes::FakeDockPreferenceDomain;

namespace {

// Reading touches neither the workspace nor any process.
fakes::FakeWorkspace unusedWorkspace;
fakes::FakeProcessRunner unusedProcesses;

// Builds an applicator from the given domain and inspector plus the shared unused fakes. Callers
// keep the domain and inspector alive in their own scope for as long as they use the result.
DockApplicator reader(FakeDockPreferenceDomain &domain, const FakeBundleInspector &bundles) {
    return DockApplicator(domain, bundles, unusedWorkspace, unusedProcesses);
}

using Members = std::initializer_list<std::pair<const char *, PlistValue>>;

// Builds a dictionary by setting the members in list order, with each key converted from UTF-8, so
// a row can write a nested plist inline.
PlistValue dictionary(Members members) {
    PlistValue result = PlistValue::dictionary();
    for (const auto &[key, value] : members) {
        result.setMember(QString::fromUtf8(key), value);
    }
    return result;
}

PlistValue text(const QString &value) {
    return PlistValue::string(value);
}

PlistValue number(qint64 value) {
    return PlistValue::integer(value);
}

// Builds a location record as a string plus a numeric type. The type defaults to 15, which is what
// the URL rows use. The rows named "plain path" pass 0 instead.
PlistValue location(const QString &url, qint64 type = 15) {
    return dictionary({{"_CFURLString", text(url)}, {"_CFURLStringType", number(type)}});
}

// Every tile gets the same GUID 1234, so no test can rely on GUIDs to tell tiles apart. Type and
// data are taken as PlistValue so that rows can store a tile type that is not a string.
PlistValue tile(const PlistValue &tileType, const PlistValue &tileData) {
    return dictionary({{"GUID", number(1234)}, {"tile-type", tileType}, {"tile-data", tileData}});
}

// Convenience overload for the usual case of a textual tile type.
PlistValue tile(const QString &tileType, const PlistValue &tileData) {
    return tile(text(tileType), tileData);
}

// The expected state of one DockItem. An empty optional means the item must not have that field at
// all, not that it may hold any value.
struct ExpectedApp {
    DockItem::Kind kind = DockItem::Kind::application;
    std::optional<QString> identifier;
    std::optional<QString> path;
    std::optional<QString> name;
};

// The expected state of one DockOtherItem. Display, sort and view are only set for folders, and
// the url only for links.
struct ExpectedOther {
    DockOtherItem::Kind kind = DockOtherItem::Kind::folder;
    std::optional<QString> path;
    std::optional<QString> url;
    std::optional<QString> label;
    std::optional<FolderDisplay> display;
    std::optional<FolderSort> sort;
    std::optional<FolderView> view;
};

using MaybeApp = std::optional<ExpectedApp>;
using MaybeOther = std::optional<ExpectedOther>;
using MaybeText = std::optional<QString>;

// The applications the fake file system knows.
FakeBundleInspector knownBundles() {
    // Only these two paths resolve to an identifier. The rows show that a trailing slash on the
    // path asked about still matches, and that any other path, such as a document or Other.app,
    // gets no identifier.
    return FakeBundleInspector{
        {QStringLiteral("/Applications/Safari.app"), QStringLiteral("com.apple.Safari")},
        {QStringLiteral("/Applications/Visual Studio Code.app"),
         QStringLiteral("com.microsoft.VSCode")}};
}

} // namespace

// These metatype declarations let QTest columns and QFETCH carry the project types and the
// optional wrappers.
Q_DECLARE_METATYPE(moorvane::PlistValue)
Q_DECLARE_METATYPE(MaybeApp)
Q_DECLARE_METATYPE(MaybeOther)
Q_DECLARE_METATYPE(MaybeText)
Q_DECLARE_METATYPE(moorvane::DockAppearance)

class TestDockReading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // For each pair of slots, QtTest calls the _data slot to fill the table and then runs the
    // matching slot once for each row.
    void pinnedTile_data();
    void pinnedTile();
    void otherTile_data();
    void otherTile();
    void normalizePath_data();
    void normalizePath();
    void arraysWithAForeignElementAreIgnored_data();
    void arraysWithAForeignElementAreIgnored();
    void rawArraysAreExactlyAsStored();
    void tilesKeepTheirOrder();
    void appearance_data();
    void appearance();
    void everyReadSeesTheCurrentDomain();
    void everyRecordGetsAFreshId();
    void pathHelpersAskTheFileSystem();
    void liveSignatureCoversBothSides();
};

// Each row is one tile stored alone in "persistent-apps", plus the single item expected from it,
// or none when the tile must be dropped. The rows show the rules. All three spacer types become a
// bare spacer. Folder and link tiles are left to the other side. A missing, non-string or unknown
// tile type is read as an application. An identifier or a location is enough to keep a tile.
// Values that are absent or have the wrong type are filled in from the file system.
void TestDockReading::pinnedTile_data() {
    QTest::addColumn<PlistValue>("tile");
    QTest::addColumn<MaybeApp>("expected");
    using Kind = DockItem::Kind;
    // All three spacer types expect this same record, so the reader does not keep which spacer
    // variant was stored.
    const ExpectedApp spacer{Kind::spacer, {}, {}, {}};
    const QString safariURL = QStringLiteral("file:///Applications/Safari.app/");
    const QString safariPath = QStringLiteral("/Applications/Safari.app");

    QTest::newRow("spacer") << tile(QStringLiteral("spacer-tile"),
                                    dictionary({{"file-label", text(QString())}}))
                            << MaybeApp(spacer);
    QTest::newRow("small spacer") << tile(QStringLiteral("small-spacer-tile"),
                                          PlistValue::dictionary())
                                  << MaybeApp(spacer);
    // A spacer is read even without any tile data, while a file tile without data (the "no tile
    // data" row) is dropped.
    QTest::newRow("flexible spacer without data")
        << dictionary({{"tile-type", text(QStringLiteral("flex-spacer-tile"))}})
        << MaybeApp(spacer);
    QTest::newRow("folder on the applications side")
        << tile(QStringLiteral("directory-tile"),
                dictionary({{"file-data", location(QStringLiteral("file:///Users/me/Downloads/"))},
                            {"file-label", text(QStringLiteral("Downloads"))}}))
        << MaybeApp();
    QTest::newRow("link on the applications side")
        << tile(QStringLiteral("url-tile"),
                dictionary({{"url", location(QStringLiteral("https://example.com/"))},
                            {"label", text(QStringLiteral("Example"))}}))
        << MaybeApp();

    // Extra members such as file-type and the bookmark data do not change the record. The stored
    // identifier and label are used directly.
    QTest::newRow("application as the Dock writes it")
        << tile(QStringLiteral("file-tile"),
                dictionary({{"bundle-identifier", text(QStringLiteral("com.apple.Safari"))},
                            {"file-data", location(safariURL)},
                            {"file-label", text(QStringLiteral("Safari"))},
                            {"file-type", number(41)},
                            {"book", PlistValue::data("bookmark")}}))
        << MaybeApp(ExpectedApp{Kind::application, QStringLiteral("com.apple.Safari"), safariPath,
                                QStringLiteral("Safari")});
    // A path that is not an app bundle still gives an application record. There is no identifier
    // because the inspector does not know the path, and the name is the last path component with
    // its extension kept.
    QTest::newRow("document kept as an application")
        << tile(QStringLiteral("file-tile"),
                dictionary({{"file-data",
                             location(QStringLiteral("file:///Users/me/Documents/Report.pdf"))}}))
        << MaybeApp(ExpectedApp{Kind::application,
                                {},
                                QStringLiteral("/Users/me/Documents/Report.pdf"),
                                QStringLiteral("Report.pdf")});
    // An identifier on its own keeps the tile. Path and name stay absent rather than empty.
    QTest::newRow("identifier without location")
        << tile(QStringLiteral("file-tile"),
                dictionary({{"bundle-identifier", text(QStringLiteral("com.apple.mail"))}}))
        << MaybeApp(ExpectedApp{Kind::application, QStringLiteral("com.apple.mail"), {}, {}});
    // A label alone is not enough: without an identifier or location the tile is dropped.
    QTest::newRow("neither identifier nor location")
        << tile(QStringLiteral("file-tile"),
                dictionary({{"file-label", text(QStringLiteral("X"))}}))
        << MaybeApp();
    // A location whose URL string is empty counts as no location, so the tile is dropped like the
    // previous row.
    QTest::newRow("empty location counts as none")
        << tile(QStringLiteral("file-tile"), dictionary({{"file-data", location(QString())}}))
        << MaybeApp();
    QTest::newRow("tile data not a dictionary")
        << tile(QStringLiteral("file-tile"), text(QStringLiteral("com.apple.Safari")))
        << MaybeApp();
    QTest::newRow("no tile data") << dictionary({{"tile-type", text(QStringLiteral("file-tile"))}})
                                  << MaybeApp();
    // A stored empty label is kept as an empty name and is not replaced by the file-system name.
    // The identifier is still looked up from the path.
    QTest::newRow("empty label stays empty")
        << tile(QStringLiteral("file-tile"),
                dictionary({{"file-data", location(safariURL)}, {"file-label", text(QString())}}))
        << MaybeApp(ExpectedApp{Kind::application, QStringLiteral("com.apple.Safari"), safariPath,
                                QString()});
    // With no stored identifier or label, both are taken from the inspector for the normalized
    // path /Applications/Safari.app.
    QTest::newRow("identifier and name from the file system")
        << tile(QStringLiteral("file-tile"), dictionary({{"file-data", location(safariURL)}}))
        << MaybeApp(ExpectedApp{Kind::application, QStringLiteral("com.apple.Safari"), safariPath,
                                QStringLiteral("Safari")});
    // Every ".app" in the last component is removed, not just the suffix: "My.app.Tools.app"
    // becomes "My.Tools". The inspector knows no identifier for this path.
    QTest::newRow("every .app removed from the name")
        << tile(QStringLiteral("file-tile"),
                dictionary({{"file-data",
                             location(QStringLiteral("file:///Applications/My.app.Tools.app/"))}}))
        << MaybeApp(ExpectedApp{Kind::application,
                                {},
                                QStringLiteral("/Applications/My.app.Tools.app"),
                                QStringLiteral("My.Tools")});
    // A number stored as identifier or label is ignored, as if it were missing, and the
    // file-system values take its place.
    QTest::newRow("values of the wrong type are looked up")
        << tile(QStringLiteral("file-tile"), dictionary({{"bundle-identifier", number(5)},
                                                         {"file-label", number(6)},
                                                         {"file-data", location(safariURL)}}))
        << MaybeApp(ExpectedApp{Kind::application, QStringLiteral("com.apple.Safari"), safariPath,
                                QStringLiteral("Safari")});
    // With no tile-type member at all, the tile is still read as an application.
    QTest::newRow("missing tile type")
        << dictionary({{"tile-data", dictionary({{"file-data", location(safariURL)}})}})
        << MaybeApp(ExpectedApp{Kind::application, QStringLiteral("com.apple.Safari"), safariPath,
                                QStringLiteral("Safari")});
    // A numeric tile type is treated like an unknown one, so it is also read as an application.
    QTest::newRow("tile type not a string")
        << tile(number(3), dictionary({{"bundle-identifier", text(QStringLiteral("a.b"))}}))
        << MaybeApp(ExpectedApp{Kind::application, QStringLiteral("a.b"), {}, {}});
    QTest::newRow("unknown tile type")
        << tile(QStringLiteral("mystery-tile"),
                dictionary({{"bundle-identifier", text(QStringLiteral("a.b"))}}))
        << MaybeApp(ExpectedApp{Kind::application, QStringLiteral("a.b"), {}, {}});
    // Percent escapes in the URL are decoded before the path is looked up, so the inspector finds
    // the entry for "Visual Studio Code.app". The stored label "Code" is kept over the file-system
    // name.
    QTest::newRow("space escaped in the URL")
        << tile(QStringLiteral("file-tile"),
                dictionary({{"file-data", location(QStringLiteral(
                                              "file:///Applications/Visual%20Studio%20Code.app/"))},
                            {"file-label", text(QStringLiteral("Code"))}}))
        << MaybeApp(ExpectedApp{Kind::application, QStringLiteral("com.microsoft.VSCode"),
                                QStringLiteral("/Applications/Visual Studio Code.app"),
                                QStringLiteral("Code")});
    // Under type 0 the stored path keeps its trailing slash in bookmarkPath. The inspector still
    // matches it, and the name drops both the slash and ".app".
    QTest::newRow("plain path")
        << tile(QStringLiteral("file-tile"),
                dictionary(
                    {{"file-data", location(QStringLiteral("/Applications/Safari.app/"), 0)}}))
        << MaybeApp(ExpectedApp{Kind::application, QStringLiteral("com.apple.Safari"),
                                QStringLiteral("/Applications/Safari.app/"),
                                QStringLiteral("Safari")});
    // A file-data value that is not a dictionary gives no path, but the stored identifier still
    // keeps the tile.
    QTest::newRow("location not a dictionary")
        << tile(QStringLiteral("file-tile"),
                dictionary({{"file-data", text(safariURL)},
                            {"bundle-identifier", text(QStringLiteral("a.b"))}}))
        << MaybeApp(ExpectedApp{Kind::application, QStringLiteral("a.b"), {}, {}});
}

// Compares the count first so that a dropped tile ends the row. A kept item must have a non-null
// id, and a read item never carries opensWhenUsed or an openTarget.
void TestDockReading::pinnedTile() {
    QFETCH(PlistValue, tile);
    QFETCH(MaybeApp, expected);
    FakeDockPreferenceDomain domain;
    domain.set(QStringLiteral("persistent-apps"), PlistValue::array({tile}));
    const FakeBundleInspector bundles = knownBundles();
    const QList<DockItem> items = reader(domain, bundles).readPinnedItems();

    QCOMPARE(items.size(), expected ? 1 : 0);
    if (!expected) {
        return;
    }
    const DockItem &item = items.first();
    QVERIFY(!item.id.isNull());
    QCOMPARE(item.kind, expected->kind);
    QCOMPARE(item.bundleIdentifier, expected->identifier);
    QCOMPARE(item.bookmarkPath, expected->path);
    QCOMPARE(item.displayName, expected->name);
    QVERIFY(!item.opensWhenUsed);
    QVERIFY(!item.openTarget);
}

// Each row is one tile stored alone in "persistent-others". By default a folder shows as folder,
// sorts by date modified and uses the automatic view. The rows map displayas 0 to stack and 1 to
// folder, arrangement 2 to dateAdded and 5 to kind, and showas 1 to fan and 3 to list. Values
// outside these ranges or of another type fall back to the defaults. preferreditemsize has no
// effect on the record.
void TestDockReading::otherTile_data() {
    QTest::addColumn<PlistValue>("tile");
    QTest::addColumn<MaybeOther>("expected");
    using Kind = DockOtherItem::Kind;
    const QString downloadsURL = QStringLiteral("file:///Users/me/Downloads/");
    const QString downloads = QStringLiteral("/Users/me/Downloads");
    // Every folder row expects the normalized Downloads path with no url, so only the label and
    // the three options vary.
    const auto folder = [&](const std::optional<QString> &label, FolderDisplay display,
                            FolderSort sort, FolderView view) {
        return MaybeOther(ExpectedOther{Kind::folder, downloads, {}, label, display, sort, view});
    };

    QTest::newRow("folder without options")
        << tile(QStringLiteral("directory-tile"),
                dictionary({{"file-data", location(downloadsURL)}}))
        << folder({}, FolderDisplay::folder, FolderSort::dateModified, FolderView::automatic);
    QTest::newRow("folder with options")
        << tile(QStringLiteral("directory-tile"),
                dictionary({{"file-data", location(downloadsURL)},
                            {"file-label", text(QStringLiteral("Downloads"))},
                            {"displayas", number(0)},
                            {"arrangement", number(2)},
                            {"showas", number(1)},
                            {"preferreditemsize", number(-1)}}))
        << folder(QStringLiteral("Downloads"), FolderDisplay::stack, FolderSort::dateAdded,
                  FolderView::fan);
    QTest::newRow("folder with the last option values")
        << tile(QStringLiteral("directory-tile"), dictionary({{"file-data", location(downloadsURL)},
                                                              {"displayas", number(1)},
                                                              {"arrangement", number(5)},
                                                              {"showas", number(3)}}))
        << folder({}, FolderDisplay::folder, FolderSort::kind, FolderView::list);
    // displayas 2, arrangement 0 and showas 4 all lie just outside the accepted ranges and fall
    // back to the defaults.
    QTest::newRow("folder with options out of range")
        << tile(QStringLiteral("directory-tile"), dictionary({{"file-data", location(downloadsURL)},
                                                              {"displayas", number(2)},
                                                              {"arrangement", number(0)},
                                                              {"showas", number(4)}}))
        << folder({}, FolderDisplay::folder, FolderSort::dateModified, FolderView::automatic);
    // The string "0", the real 2.0 and the boolean true are not accepted as option numbers, not
    // even when their value would be in range.
    QTest::newRow("folder with options of the wrong type")
        << tile(QStringLiteral("directory-tile"),
                dictionary({{"file-data", location(downloadsURL)},
                            {"displayas", text(QStringLiteral("0"))},
                            {"arrangement", PlistValue::real(2.0)},
                            {"showas", PlistValue::boolean(true)}}))
        << folder({}, FolderDisplay::folder, FolderSort::dateModified, FolderView::automatic);
    // A file tile whose file-type is 2 is read as a folder with the default options, not as a
    // file.
    QTest::newRow("file tile of a folder")
        << tile(QStringLiteral("file-tile"),
                dictionary({{"file-data", location(downloadsURL)}, {"file-type", number(2)}}))
        << folder({}, FolderDisplay::folder, FolderSort::dateModified, FolderView::automatic);
    // With file-type 3 the file tile is also a folder, and its displayas option is honoured: 0
    // gives stack.
    QTest::newRow("file tile of a volume")
        << tile(QStringLiteral("file-tile"), dictionary({{"file-data", location(downloadsURL)},
                                                         {"file-type", number(3)},
                                                         {"displayas", number(0)}}))
        << folder({}, FolderDisplay::stack, FolderSort::dateModified, FolderView::automatic);
    // A file tile with file-type 0 becomes a file record. Display, sort and view stay absent even
    // though displayas is stored.
    QTest::newRow("file")
        << tile(QStringLiteral("file-tile"),
                dictionary({{"file-data", location(QStringLiteral("file:///Users/me/Notes.txt"))},
                            {"file-label", text(QStringLiteral("Notes"))},
                            {"file-type", number(0)},
                            {"displayas", number(0)}}))
        << MaybeOther(ExpectedOther{Kind::file,
                                    QStringLiteral("/Users/me/Notes.txt"),
                                    {},
                                    QStringLiteral("Notes"),
                                    {},
                                    {},
                                    {}});
    // A file tile without a location is dropped, even when it has a label.
    QTest::newRow("file without a path")
        << tile(QStringLiteral("file-tile"),
                dictionary({{"file-label", text(QStringLiteral("N"))}}))
        << MaybeOther();
    // A folder whose URL string is empty is dropped, whatever options it has.
    QTest::newRow("folder without a path")
        << tile(QStringLiteral("directory-tile"),
                dictionary({{"file-data", location(QString())}, {"displayas", number(0)}}))
        << MaybeOther();
    // A link keeps its URL text exactly as stored, with the space and the query, and it has no
    // path.
    QTest::newRow("link")
        << tile(QStringLiteral("url-tile"),
                dictionary({{"url", location(QStringLiteral("https://example.com/a b?q=1"), 15)},
                            {"label", text(QStringLiteral("Example"))}}))
        << MaybeOther(ExpectedOther{Kind::link,
                                    {},
                                    QStringLiteral("https://example.com/a b?q=1"),
                                    QStringLiteral("Example"),
                                    {},
                                    {},
                                    {}});
    // A label that is not a string leaves the link without one. file-label is not used for links,
    // and the file URL stays a URL instead of becoming a path.
    QTest::newRow("link without label")
        << tile(QStringLiteral("url-tile"),
                dictionary({{"url", location(QStringLiteral("file:///Users/me/"))},
                            {"label", number(1)},
                            {"file-label", text(QStringLiteral("ignored"))}}))
        << MaybeOther(
               ExpectedOther{Kind::link, {}, QStringLiteral("file:///Users/me/"), {}, {}, {}, {}});
    // A link needs a non-empty address. Both this row and the next are dropped even though they
    // have labels.
    QTest::newRow("link with an empty address")
        << tile(QStringLiteral("url-tile"),
                dictionary({{"url", location(QString())}, {"label", text(QStringLiteral("E"))}}))
        << MaybeOther();
    QTest::newRow("link without an address")
        << tile(QStringLiteral("url-tile"), dictionary({{"label", text(QStringLiteral("E"))}}))
        << MaybeOther();
    // Unlike the applications side, spacers, unknown or missing tile types and tile data that is
    // not a dictionary are all dropped here.
    QTest::newRow("spacer") << tile(QStringLiteral("spacer-tile"), PlistValue::dictionary())
                            << MaybeOther();
    QTest::newRow("application tile type unknown here")
        << tile(QStringLiteral("mystery-tile"), dictionary({{"file-data", location(downloadsURL)}}))
        << MaybeOther();
    QTest::newRow("missing tile type")
        << dictionary({{"tile-data", dictionary({{"file-data", location(downloadsURL)}})}})
        << MaybeOther();
    QTest::newRow("tile data not a dictionary")
        << tile(QStringLiteral("directory-tile"), PlistValue::array()) << MaybeOther();
}

// Uses an empty inspector, so other tiles cannot rely on any file-system lookup succeeding.
void TestDockReading::otherTile() {
    QFETCH(PlistValue, tile);
    QFETCH(MaybeOther, expected);
    FakeDockPreferenceDomain domain;
    domain.set(QStringLiteral("persistent-others"), PlistValue::array({tile}));
    const FakeBundleInspector bundles;
    const QList<DockOtherItem> items = reader(domain, bundles).readOtherItems();

    QCOMPARE(items.size(), expected ? 1 : 0);
    if (!expected) {
        return;
    }
    const DockOtherItem &item = items.first();
    QVERIFY(!item.id.isNull());
    QCOMPARE(item.kind, expected->kind);
    QCOMPARE(item.path, expected->path);
    QCOMPARE(item.url, expected->url);
    QCOMPARE(item.label, expected->label);
    QCOMPARE(item.display, expected->display);
    QCOMPARE(item.sort, expected->sort);
    QCOMPARE(item.view, expected->view);
}

// Rows pair an optional stored string and its type with the optional path expected back. Missing
// and empty give nothing. File URLs become decoded paths without the trailing slash under either
// type. A plain path keeps its slash under type 0 but loses it under 15. Text that is not a local
// file URL, or that cannot be parsed, comes back unchanged.
void TestDockReading::normalizePath_data() {
    QTest::addColumn<MaybeText>("stored");
    QTest::addColumn<qint64>("type");
    QTest::addColumn<MaybeText>("expected");
    const QString safari = QStringLiteral("/Applications/Safari.app");

    QTest::newRow("missing") << MaybeText() << qint64(15) << MaybeText();
    QTest::newRow("empty") << MaybeText(QString()) << qint64(15) << MaybeText();
    // Type 15 with a file URL: the scheme and trailing slash go, giving /Applications/Safari.app.
    QTest::newRow("file URL") << MaybeText(QStringLiteral("file:///Applications/Safari.app/"))
                              << qint64(15) << MaybeText(safari);
    QTest::newRow("file URL stored as a path")
        << MaybeText(QStringLiteral("file:///Applications/Safari.app/")) << qint64(0)
        << MaybeText(safari);
    // Type 0 keeps a plain path exactly as stored, trailing slash included.
    QTest::newRow("plain path") << MaybeText(QStringLiteral("/Applications/Safari.app/"))
                                << qint64(0)
                                << MaybeText(QStringLiteral("/Applications/Safari.app/"));
    // The same plain path under type 15 loses its trailing slash, so the type affects plain paths
    // as well as URLs.
    QTest::newRow("plain path stored as a URL")
        << MaybeText(QStringLiteral("/Applications/Safari.app/")) << qint64(15)
        << MaybeText(safari);
    // Under type 0 a web address is neither decoded nor trimmed.
    QTest::newRow("web address stored as a path")
        << MaybeText(QStringLiteral("https://example.com/x/")) << qint64(0)
        << MaybeText(QStringLiteral("https://example.com/x/"));
    QTest::newRow("escaped space")
        << MaybeText(QStringLiteral("file:///Applications/Visual%20Studio%20Code.app/"))
        << qint64(15) << MaybeText(QStringLiteral("/Applications/Visual Studio Code.app"));
    // Unescaped spaces in a file URL are accepted and give the same path as the escaped form.
    QTest::newRow("unescaped space")
        << MaybeText(QStringLiteral("file:///Applications/Visual Studio Code.app/")) << qint64(15)
        << MaybeText(QStringLiteral("/Applications/Visual Studio Code.app"));
    // Percent-encoded UTF-8 bytes decode to accented characters, matching the unescaped row that
    // follows.
    QTest::newRow("escaped accents")
        << MaybeText(QStringLiteral("file:///Users/me/T%C3%A9l%C3%A9chargements/")) << qint64(15)
        << MaybeText(QStringLiteral("/Users/me/Téléchargements"));
    QTest::newRow("unescaped accents")
        << MaybeText(QStringLiteral("file:///Users/me/Téléchargements/")) << qint64(15)
        << MaybeText(QStringLiteral("/Users/me/Téléchargements"));
    // A "%" not followed by two hex digits stays literal, so "100%" survives decoding.
    QTest::newRow("lone percent sign") << MaybeText(QStringLiteral("file:///tmp/100%/"))
                                       << qint64(15) << MaybeText(QStringLiteral("/tmp/100%"));
    // A "#" is kept as part of the path rather than being cut off as a fragment.
    QTest::newRow("unescaped hash") << MaybeText(QStringLiteral("file:///tmp/a b#c/")) << qint64(15)
                                    << MaybeText(QStringLiteral("/tmp/a b#c"));
    // The root URL keeps its single slash instead of being trimmed to an empty string.
    QTest::newRow("root") << MaybeText(QStringLiteral("file:///")) << qint64(15)
                          << MaybeText(QStringLiteral("/"));
    // The host "localhost" is accepted as this machine and dropped from the path.
    QTest::newRow("file URL of this machine by name")
        << MaybeText(QStringLiteral("file://localhost/Users/me/")) << qint64(15)
        << MaybeText(QStringLiteral("/Users/me"));
    // Other schemes, other hosts, a javascript: string and a relative file: URL each get a row
    // named "kept: ..." that expects the input back unchanged.
    for (const char *elsewhere :
         {"smb://server/Shared/", "afp://nas.local/Team%20Files/", "file://otherhost/Users/me/",
          "javascript:alert(1)", "file:Documents/notes.txt"}) {
        QTest::addRow("kept: %s", elsewhere)
            << MaybeText(QString::fromUtf8(elsewhere)) << qint64(15)
            << MaybeText(QString::fromUtf8(elsewhere));
    }
    // A relative path under type 0 is not made absolute.
    QTest::newRow("relative path kept")
        << MaybeText(QStringLiteral("Documents/notes.txt")) << qint64(0)
        << MaybeText(QStringLiteral("Documents/notes.txt"));
    // A host containing a space makes the URL unparsable, and the text is returned as stored.
    QTest::newRow("unparsable kept") << MaybeText(QStringLiteral("file://exa mple/x")) << qint64(15)
                                     << MaybeText(QStringLiteral("file://exa mple/x"));
}

// DockLocation::normalizePath is called directly, without any applicator or fake.
void TestDockReading::normalizePath() {
    QFETCH(MaybeText, stored);
    QFETCH(qint64, type);
    QFETCH(MaybeText, expected);
    QCOMPARE(DockLocation::normalizePath(stored, type), expected);
}

// Each row is the value stored under a single key. None of these values is an array made only of
// dictionaries, except the empty one. A missing row stores nothing.
void TestDockReading::arraysWithAForeignElementAreIgnored_data() {
    QTest::addColumn<PlistValue>("stored"); // null: no value at all
    const PlistValue folder =
        tile(QStringLiteral("directory-tile"),
             dictionary({{"file-data", location(QStringLiteral("file:///Users/me/Downloads/"))},
                         {"bundle-identifier", text(QStringLiteral("a.b"))}}));

    QTest::newRow("missing") << PlistValue();
    QTest::newRow("a dictionary") << folder;
    QTest::newRow("a string") << text(QStringLiteral("persistent"));
    // Two valid folders surround a stray string, and the whole array is ignored: one foreign
    // element drops every tile, not just itself.
    QTest::newRow("one string among tiles")
        << PlistValue::array({folder, text(QStringLiteral("stray")), folder});
    // A nested array counts as a foreign element in the same way.
    QTest::newRow("one array among tiles") << PlistValue::array({folder, PlistValue::array()});
    QTest::newRow("empty") << PlistValue::array();
}

// Each value is tried under both keys. In both cases both item reads must be empty, and the raw
// read for the key used must still return the value unchanged.
void TestDockReading::arraysWithAForeignElementAreIgnored() {
    QFETCH(PlistValue, stored);
    for (const QString &key :
         {QStringLiteral("persistent-apps"), QStringLiteral("persistent-others")}) {
        FakeDockPreferenceDomain domain;
        domain.set(key, stored);
        const FakeBundleInspector bundles;
        // A fresh domain for each key ensures that the other key is always unset.
        const DockApplicator applicator = reader(domain, bundles);
        QVERIFY(applicator.readPinnedItems().isEmpty());
        QVERIFY(applicator.readOtherItems().isEmpty());
        // A backup still keeps the value as it was, whatever its type.
        const PlistValue raw = key == QLatin1String("persistent-apps")
                                   ? applicator.readRawPersistentApps()
                                   : applicator.readRawPersistentOthers();
        // Compares through XML so that type and structure must match exactly. When nothing is
        // stored, the raw read gives an empty array rather than a null value.
        QCOMPARE(raw.toXml(), stored.isNull() ? PlistValue::array().toXml() : stored.toXml());
    }
}

// The raw read must return every stored element, including a link tile with no url and a spacer,
// with all their members intact.
void TestDockReading::rawArraysAreExactlyAsStored() {
    // Tiles the parser skips and values it never reads are kept in a backup all the same.
    const PlistValue app =
        tile(QStringLiteral("file-tile"),
             dictionary({{"bundle-identifier", text(QStringLiteral("com.apple.Safari"))},
                         {"book", PlistValue::data(QByteArray("\x00\x01\x02", 3))},
                         {"file-mod-date", number(3825711131)},
                         {"preferreditemsize", number(-1)},
                         {"dock-extra", PlistValue::boolean(false)}}));
    const PlistValue stray = tile(QStringLiteral("url-tile"), PlistValue::dictionary());
    const PlistValue spacer = dictionary({{"tile-type", text(QStringLiteral("spacer-tile"))},
                                          {"tile-data", PlistValue::dictionary()}});
    const PlistValue link = tile(QStringLiteral("url-tile"),
                                 dictionary({{"url", location(QStringLiteral("https://a.b/"))}}));
    FakeDockPreferenceDomain domain;
    domain.set(QStringLiteral("persistent-apps"), PlistValue::array({app, stray, spacer}));
    domain.set(QStringLiteral("persistent-others"), PlistValue::array({link}));
    const FakeBundleInspector bundles;
    const DockApplicator applicator = reader(domain, bundles);

    const PlistValue appsValue = applicator.readRawPersistentApps();
    // node().elements() gives views into the raw value. copy() turns each one back into a
    // PlistValue for an exact comparison with the tile as built.
    const QList<PlistNode> apps = appsValue.node().elements();
    QCOMPARE(apps.size(), 3);
    QVERIFY(apps.at(0).copy() == app);
    QVERIFY(apps.at(1).copy() == stray);
    QVERIFY(apps.at(2).copy() == spacer);
    // A negative integer that the reader never uses survives into the backup unchanged.
    QCOMPARE(apps.at(0)
                 .member(QStringLiteral("tile-data"))
                 .member(QStringLiteral("preferreditemsize"))
                 .toInteger(),
             std::optional<qint64>(-1));
    const PlistValue othersValue = applicator.readRawPersistentOthers();
    const QList<PlistNode> others = othersValue.node().elements();
    QCOMPARE(others.size(), 1);
    QVERIFY(others.at(0).copy() == link);
}

// A folder tile is dropped from the applications side while the spacer keeps its place. The four
// items come out in stored order, with only the dropped tile missing.
void TestDockReading::tilesKeepTheirOrder() {
    const auto app = [](const char *identifier) {
        return tile(QStringLiteral("file-tile"),
                    dictionary({{"bundle-identifier", text(QString::fromLatin1(identifier))}}));
    };
    FakeDockPreferenceDomain domain;
    domain.set(QStringLiteral("persistent-apps"),
               PlistValue::array(
                   {app("one"), tile(QStringLiteral("directory-tile"), PlistValue::dictionary()),
                    app("two"), tile(QStringLiteral("spacer-tile"), PlistValue::dictionary()),
                    app("three")}));
    const FakeBundleInspector bundles;
    const QList<DockItem> items = reader(domain, bundles).readPinnedItems();
    QCOMPARE(items.size(), 4);
    QCOMPARE(items.at(0).bundleIdentifier, std::optional<QString>(QStringLiteral("one")));
    QCOMPARE(items.at(1).bundleIdentifier, std::optional<QString>(QStringLiteral("two")));
    QCOMPARE(items.at(2).kind, DockItem::Kind::spacer);
    QCOMPARE(items.at(3).bundleIdentifier, std::optional<QString>(QStringLiteral("three")));
}

// Fields follow the order shown by the "everything stored" row: enabled, tile size, magnification,
// large size, position, autohide, show recents. With nothing stored they default to 48, off, 64,
// bottom, off and on. Sizes accept integers or reals and are clamped to 16..128. Switches accept
// numbers, with any nonzero value, even 0.5, meaning on. Text and booleans are ignored where they
// do not belong.
void TestDockReading::appearance_data() {
    QTest::addColumn<PlistValue>("settings");
    QTest::addColumn<DockAppearance>("expected");
    using Position = DockAppearance::Position;
    const auto real = [](double value) { return PlistValue::real(value); };
    const auto flag = [](bool value) { return PlistValue::boolean(value); };

    QTest::newRow("nothing stored")
        << PlistValue::dictionary()
        << DockAppearance{true, 48, false, 64, Position::bottom, false, true};
    QTest::newRow("everything stored")
        << dictionary({{"tilesize", real(36)},
                       {"magnification", flag(true)},
                       {"largesize", real(100)},
                       {"orientation", text(QStringLiteral("left"))},
                       {"autohide", flag(true)},
                       {"show-recents", flag(false)}})
        << DockAppearance{true, 36, true, 100, Position::left, true, false};
    QTest::newRow("right") << dictionary({{"orientation", text(QStringLiteral("right"))}})
                           << DockAppearance{true, 48, false, 64, Position::right, false, true};
    QTest::newRow("bottom") << dictionary({{"orientation", text(QStringLiteral("bottom"))}})
                            << DockAppearance{true, 48, false, 64, Position::bottom, false, true};
    // Only left, right and bottom are recognised. "top" and non-string values both fall back to
    // bottom.
    QTest::newRow("unknown orientation")
        << dictionary({{"orientation", text(QStringLiteral("top"))}})
        << DockAppearance{true, 48, false, 64, Position::bottom, false, true};
    QTest::newRow("orientation not a string")
        << dictionary({{"orientation", number(0)}})
        << DockAppearance{true, 48, false, 64, Position::bottom, false, true};
    // 200 and 512 clamp to 128, and the next row clamps 8 and -1 to 16.
    QTest::newRow("sizes too large")
        << dictionary({{"tilesize", real(200)}, {"largesize", number(512)}})
        << DockAppearance{true, 128, false, 128, Position::bottom, false, true};
    QTest::newRow("sizes too small")
        << dictionary({{"tilesize", real(8)}, {"largesize", number(-1)}})
        << DockAppearance{true, 16, false, 16, Position::bottom, false, true};
    // An integer tile size and a fractional large size are both kept, 50 and 64.5.
    QTest::newRow("integer and fractional sizes")
        << dictionary({{"tilesize", number(50)}, {"largesize", real(64.5)}})
        << DockAppearance{true, 50, false, 64.5, Position::bottom, false, true};
    QTest::newRow("size as text") << dictionary({{"tilesize", text(QStringLiteral("50"))}})
                                  << DockAppearance{true,  48,  false, 64, Position::bottom,
                                                    false, true};
    QTest::newRow("size as boolean")
        << dictionary({{"largesize", flag(true)}})
        << DockAppearance{true, 48, false, 64, Position::bottom, false, true};
    QTest::newRow("switches as numbers")
        << dictionary(
               {{"magnification", number(1)}, {"autohide", real(0.5)}, {"show-recents", number(0)}})
        << DockAppearance{true, 48, true, 64, Position::bottom, true, false};
    // The switches only accept numbers. Strings such as "1", "YES" and "NO" are ignored, so every
    // switch keeps its default.
    QTest::newRow("switches as text")
        << dictionary({{"magnification", text(QStringLiteral("1"))},
                       {"autohide", text(QStringLiteral("YES"))},
                       {"show-recents", text(QStringLiteral("NO"))}})
        << DockAppearance{true, 48, false, 64, Position::bottom, false, true};
}

// This domain is built from a whole settings dictionary instead of being filled member by member.
void TestDockReading::appearance() {
    QFETCH(PlistValue, settings);
    QFETCH(DockAppearance, expected);
    FakeDockPreferenceDomain domain(settings);
    const FakeBundleInspector bundles;
    const DockAppearance read = reader(domain, bundles).readAppearance();
    QCOMPARE(read, expected); // isEnabled included: a read always enables
}

// Every read method must synchronize the domain. Values set after the applicator was built
// therefore show up in the very next read and are not cached.
void TestDockReading::everyReadSeesTheCurrentDomain() {
    FakeDockPreferenceDomain domain;
    const FakeBundleInspector bundles;
    const DockApplicator applicator = reader(domain, bundles);
    const PlistValue app = tile(QStringLiteral("file-tile"),
                                dictionary({{"bundle-identifier", text(QStringLiteral("a.b"))}}));

    // Each read is paired with its name so that QVERIFY2 reports which one failed to synchronize.
    const std::pair<const char *, std::function<void()>> reads[] = {
        {"pinned", [&] { applicator.readPinnedItems(); }},
        {"others", [&] { applicator.readOtherItems(); }},
        {"raw apps", [&] { applicator.readRawPersistentApps(); }},
        {"raw others", [&] { applicator.readRawPersistentOthers(); }},
        {"appearance", [&] { applicator.readAppearance(); }},
        {"signature", [&] { applicator.readLiveSignature(); }},
    };
    for (const auto &[name, read] : reads) {
        const int before = domain.synchronizeCount();
        read();
        QVERIFY2(domain.synchronizeCount() > before, name);
    }

    // The same applicator first sees an empty array, then the tile once the domain changes, and
    // later the new tile size.
    QVERIFY(applicator.readPinnedItems().isEmpty());
    domain.set(QStringLiteral("persistent-apps"), PlistValue::array({app}));
    QCOMPARE(applicator.readPinnedItems().size(), 1);
    QCOMPARE(applicator.readRawPersistentApps().node().size(), 1);
    domain.set(QStringLiteral("tilesize"), PlistValue::integer(30));
    QCOMPARE(applicator.readAppearance().tileSize, 30.0);
}

// Two identical apps, two spacers and two identical folders give six records per round, and two
// rounds give 12. All 12 ids are distinct and none is null, so ids depend neither on tile content
// nor on an earlier read.
void TestDockReading::everyRecordGetsAFreshId() {
    FakeDockPreferenceDomain domain;
    const PlistValue spacer = tile(QStringLiteral("spacer-tile"), PlistValue::dictionary());
    const PlistValue app = tile(QStringLiteral("file-tile"),
                                dictionary({{"bundle-identifier", text(QStringLiteral("a.b"))}}));
    const PlistValue folder =
        tile(QStringLiteral("directory-tile"),
             dictionary({{"file-data", location(QStringLiteral("file:///Users/me/"))}}));
    domain.set(QStringLiteral("persistent-apps"), PlistValue::array({app, app, spacer, spacer}));
    domain.set(QStringLiteral("persistent-others"), PlistValue::array({folder, folder}));
    const FakeBundleInspector bundles;
    const DockApplicator applicator = reader(domain, bundles);

    QSet<QUuid> ids;
    for (int round = 0; round < 2; ++round) {
        for (const DockItem &item : applicator.readPinnedItems()) {
            ids.insert(item.id);
        }
        for (const DockOtherItem &item : applicator.readOtherItems()) {
            ids.insert(item.id);
        }
    }
    QCOMPARE(ids.size(), 12);
    QVERIFY(!ids.contains(QUuid()));
}

// bundleIdentifier ignores a trailing slash and gives nothing for unknown bundles. displayName
// drops the trailing slash and every ".app". For "/Apps/.app.apps.app", removing ".app" three
// times leaves "s", and a path without ".app" gives its last component.
void TestDockReading::pathHelpersAskTheFileSystem() {
    FakeDockPreferenceDomain domain;
    const FakeBundleInspector bundles = knownBundles();
    const DockApplicator applicator = reader(domain, bundles);
    QCOMPARE(applicator.bundleIdentifier(QStringLiteral("/Applications/Safari.app/")),
             std::optional<QString>(QStringLiteral("com.apple.Safari")));
    QVERIFY(!applicator.bundleIdentifier(QStringLiteral("/Applications/Other.app")));
    QCOMPARE(applicator.displayName(QStringLiteral("/Applications/Safari.app/")),
             QStringLiteral("Safari"));
    QCOMPARE(applicator.displayName(QStringLiteral("/Apps/.app.apps.app")), QStringLiteral("s"));
    QCOMPARE(applicator.displayName(QStringLiteral("/Users/me/Downloads")),
             QStringLiteral("Downloads"));

    // An identifier stored in the tile is used as it is, without asking the file system.
    domain.set(QStringLiteral("persistent-apps"),
               PlistValue::array({tile(
                   QStringLiteral("file-tile"),
                   dictionary({{"bundle-identifier", text(QStringLiteral("x.y"))},
                               {"file-label", text(QStringLiteral("Y"))},
                               {"file-data",
                                location(QStringLiteral("file:///Applications/Safari.app/"))}}))}));
    // Takes the lookup counts before the read. Equal counts afterwards show that neither lookup
    // happened for this tile, because both identifier and label are stored.
    const int lookups = bundles.identifierLookups() + bundles.displayNameLookups();
    QCOMPARE(applicator.readPinnedItems().first().bundleIdentifier,
             std::optional<QString>(QStringLiteral("x.y")));
    QCOMPARE(bundles.identifierLookups() + bundles.displayNameLookups(), lookups);
}

// The live signature must equal DockLayout::signature over the items the two reads return. An
// unset "persistent-others" counts as an empty list, and adding a folder there changes the
// signature.
void TestDockReading::liveSignatureCoversBothSides() {
    FakeDockPreferenceDomain domain;
    const FakeBundleInspector bundles;
    const DockApplicator applicator = reader(domain, bundles);
    domain.set(
        QStringLiteral("persistent-apps"),
        PlistValue::array({tile(QStringLiteral("file-tile"),
                                dictionary({{"bundle-identifier", text(QStringLiteral("a.b"))}})),
                           tile(QStringLiteral("spacer-tile"), PlistValue::dictionary())}));
    const QString appsOnly = applicator.readLiveSignature();
    // The items are read again here and get fresh ids, so this equality also requires the
    // signature not to depend on item ids.
    QCOMPARE(appsOnly, DockLayout::signature(applicator.readPinnedItems(), QList<DockOtherItem>()));

    domain.set(QStringLiteral("persistent-others"),
               PlistValue::array({tile(
                   QStringLiteral("directory-tile"),
                   dictionary({{"file-data",
                                location(QStringLiteral("file:///Users/me/Downloads/"))}}))}));
    const QString both = applicator.readLiveSignature();
    QVERIFY(both != appsOnly);
    QCOMPARE(both,
             DockLayout::signature(applicator.readPinnedItems(), applicator.readOtherItems()));
}

MOORVANE_TEST_GUILESS_MAIN(TestDockReading)
#include "tst_dock_reading.moc"
