/*
 * Checks how layout signatures are built from Dock tiles and profiles, and how they are compared.
 * An app tile becomes "app:" plus its lowered bundle id, or else its lowered path, or else its
 * upper-case id. Folders, files and links give their kind and lowered path or URL, and folders add
 * three option numbers. DockLayout::signature joins tiles with "|" and separates apps from other
 * tiles with "#". The tests also cover full Unicode lowering, equality under canonical
 * equivalence, and how typed link text is normalized.
 */
#include "core/model/DockProfile.h"
#include "core/signature/DockLayout.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace moorvane;

namespace {

// Fixed ids give the upper-case id fallback a known expected text.
const QUuid appId(QStringLiteral("{3f2504e0-4f89-11d3-9a0c-0305e82c3301}"));
const QUuid otherId(QStringLiteral("{7d444840-9dc0-11d1-b245-5ffdce74fad2}"));

using S = std::optional<QString>;

// Every app built here shares appId and the display name "Name", so only the bundle and path vary
// between rows.
DockItem app(const S &bundle, const S &path) {
    return DockItem::application(appId, bundle, path, QStringLiteral("Name"));
}

// Options left as nullopt show the defaults the signature uses ("1,3,0"), which rows can compare
// against given options.
DockOtherItem folder(const QString &path, std::optional<FolderDisplay> display = {},
                     std::optional<FolderSort> sort = {}, std::optional<FolderView> view = {}) {
    return DockOtherItem::folder(otherId, path, std::nullopt, display, sort, view);
}

} // namespace

class TestLayoutSignature : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void itemSignature_data();
    void itemSignature();
    void otherItemSignature_data();
    void otherItemSignature();
    void loweringIsFullUnicode();
    void layoutJoinsTiles();
    void profileWithoutOthers();
    void namesNeverCount();
    void folderOptionsCount();
    void equalUnderCanonicalEquivalence();
    void normalizedLinkURL_data();
    void normalizedLinkURL();
};

// A bundle that is present but empty still wins over the path, giving "app:". Only when both are
// absent does the upper-case id appear.
void TestLayoutSignature::itemSignature_data() {
    QTest::addColumn<DockItem>("item");
    QTest::addColumn<QString>("signature");

    QTest::newRow("spacer") << DockItem::spacer(appId) << QStringLiteral("spacer");
    QTest::newRow("bundle lower-cased")
        << app(QStringLiteral("com.Apple.Safari"), QStringLiteral("/Applications/Safari.app"))
        << QStringLiteral("app:com.apple.safari");
    QTest::newRow("empty bundle still wins over the path")
        << app(QString(), QStringLiteral("/Applications/Safari.app")) << QStringLiteral("app:");
    QTest::newRow("path lower-cased, slashes kept")
        << app(S(), QStringLiteral("/Applications/My App.app/"))
        << QStringLiteral("app:/applications/my app.app/");
    QTest::newRow("neither: upper-case id")
        << app(S(), S()) << QStringLiteral("app:3F2504E0-4F89-11D3-9A0C-0305E82C3301");
}

void TestLayoutSignature::itemSignature() {
    QFETCH(DockItem, item);
    QFETCH(QString, signature);
    QCOMPARE(item.layoutSignature(), signature);
}

// Absent options render as 1,3,0, while stack, name and list render as 0,1,3. Trailing slashes are
// dropped, but a path made only of slashes keeps one ("//" gives "/"). Files drop the trailing
// slash too; links keep theirs.
void TestLayoutSignature::otherItemSignature_data() {
    QTest::addColumn<DockOtherItem>("item");
    QTest::addColumn<QString>("signature");

    QTest::newRow("folder, options absent") << folder(QStringLiteral("/Users/Me/Downloads"))
                                            << QStringLiteral("folder:/users/me/downloads:1,3,0");
    QTest::newRow("folder, options given")
        << folder(QStringLiteral("/Users/Me/Downloads"), FolderDisplay::stack, FolderSort::name,
                  FolderView::list)
        << QStringLiteral("folder:/users/me/downloads:0,1,3");
    QTest::newRow("folder, trailing slashes") << folder(QStringLiteral("/Users/Me/Downloads///"))
                                              << QStringLiteral("folder:/users/me/downloads:1,3,0");
    QTest::newRow("root keeps its slash")
        << folder(QStringLiteral("//")) << QStringLiteral("folder:/:1,3,0");
    QTest::newRow("empty path") << folder(QString()) << QStringLiteral("folder::1,3,0");
    QTest::newRow("percent signs kept")
        << folder(QStringLiteral("/tmp/%1%2")) << QStringLiteral("folder:/tmp/%1%2:1,3,0");
    QTest::newRow("file") << DockOtherItem::file(otherId, QStringLiteral("/Tmp/Report.PDF/"),
                                                 QStringLiteral("L"))
                          << QStringLiteral("file:/tmp/report.pdf");
    QTest::newRow("link lower-cased")
        << DockOtherItem::link(otherId, QStringLiteral("HTTPS://Example.com/A/"), {})
        << QStringLiteral("link:https://example.com/a/");

    // Built with an empty string and then reset, so the row tests an absent URL rather than an
    // empty one. The kind and its colon remain in the signature.
    DockOtherItem noUrl = DockOtherItem::link(otherId, QString(), {});
    noUrl.url.reset();
    QTest::newRow("link without url") << noUrl << QStringLiteral("link:");
    DockOtherItem noPath = DockOtherItem::file(otherId, QString(), {});
    noPath.path.reset();
    QTest::newRow("file without path") << noPath << QStringLiteral("file:");
}

void TestLayoutSignature::otherItemSignature() {
    QFETCH(DockOtherItem, item);
    QFETCH(QString, signature);
    QCOMPARE(item.layoutSignature(), signature);
}

void TestLayoutSignature::loweringIsFullUnicode() {
    // Capital I with dot above lowers to two code points: i and a combining dot.
    QCOMPARE(DockLayout::lowered(QString::fromUtf8("\u0130")), QString::fromUtf8("i\u0307"));
    // Greek and Cyrillic capitals lower as well, and an app's bundle id uses the same lowering in
    // its signature.
    QCOMPARE(DockLayout::lowered(QString::fromUtf8("ΔΟΚ ДОК")), QString::fromUtf8("δοκ док"));
    QCOMPARE(app(QString::fromUtf8("COM.ДОК"), S()).layoutSignature(),
             QString::fromUtf8("app:com.док"));
}

// Tiles are joined with "|" and the two groups with "#". The "#" appears even when the apps, or
// both groups, are empty.
void TestLayoutSignature::layoutJoinsTiles() {
    const QList<DockItem> apps{app(QStringLiteral("a"), S()), DockItem::spacer(appId),
                               app(QStringLiteral("b"), S())};
    const QList<DockOtherItem> others{
        folder(QStringLiteral("/x")),
        DockOtherItem::link(otherId, QStringLiteral("https://e.com"), {})};
    QCOMPARE(DockLayout::signature(apps), QStringLiteral("app:a|spacer|app:b"));
    QCOMPARE(DockLayout::signature(others), QStringLiteral("folder:/x:1,3,0|link:https://e.com"));
    QCOMPARE(DockLayout::signature(apps, others),
             QStringLiteral("app:a|spacer|app:b#folder:/x:1,3,0|link:https://e.com"));
    QCOMPARE(DockLayout::signature(QList<DockItem>(), QList<DockOtherItem>()), QStringLiteral("#"));
    QCOMPARE(DockLayout::signature({}, others),
             QStringLiteral("#folder:/x:1,3,0|link:https://e.com"));
}

// A profile with no otherItems still ends in "#", the same form as an empty group of other tiles.
void TestLayoutSignature::profileWithoutOthers() {
    DockProfile profile;
    profile.items = {app(QStringLiteral("a"), S())};
    QCOMPARE(profile.layoutSignature(), QStringLiteral("app:a#"));
    profile.otherItems = QList<DockOtherItem>{folder(QStringLiteral("/x"))};
    QCOMPARE(profile.layoutSignature(), QStringLiteral("app:a#folder:/x:1,3,0"));
    QCOMPARE(DockProfile().layoutSignature(), QStringLiteral("#"));
}

// A new id, display name, opensWhenUsed, openTarget and a bundle id differing only in case all
// leave the signature equal. The same holds for a folder's label and id.
void TestLayoutSignature::namesNeverCount() {
    DockItem item = app(QStringLiteral("com.example.a"), QStringLiteral("/A.app"));
    DockItem changed = item;
    changed.id = QUuid::createUuid();
    changed.displayName = QStringLiteral("Renamed");
    changed.opensWhenUsed = true;
    changed.openTarget = QStringLiteral("https://example.com");
    changed.bundleIdentifier = QStringLiteral("COM.EXAMPLE.A");
    QCOMPARE(changed.layoutSignature(), item.layoutSignature());

    DockOtherItem tile = folder(QStringLiteral("/x"));
    DockOtherItem relabelled = tile;
    relabelled.label = QStringLiteral("Renamed");
    relabelled.id = QUuid::createUuid();
    QCOMPARE(relabelled.layoutSignature(), tile.layoutSignature());
}

// Setting an option to folder, date modified or automatic gives the same signature as leaving it
// unset, so absent options count as those values. Name and stack change it.
void TestLayoutSignature::folderOptionsCount() {
    const QString path = QStringLiteral("/x");
    QCOMPARE(folder(path, {}, FolderSort::dateModified).layoutSignature(),
             folder(path).layoutSignature());
    QVERIFY(folder(path, {}, FolderSort::name).layoutSignature() != folder(path).layoutSignature());
    QCOMPARE(folder(path, FolderDisplay::folder, {}, FolderView::automatic).layoutSignature(),
             folder(path).layoutSignature());
    QVERIFY(folder(path, FolderDisplay::stack).layoutSignature() != folder(path).layoutSignature());
}

// "é" composed and decomposed give different strings, but DockLayout::equal treats them as equal.
// Plain "Resume" has different letters and stays unequal.
void TestLayoutSignature::equalUnderCanonicalEquivalence() {
    const QString composed = QString::fromUtf8("/Users/me/R\u00e9sum\u00e9");
    const QString decomposed = QString::fromUtf8("/Users/me/Re\u0301sume\u0301");
    const QString nfc = folder(composed).layoutSignature();
    const QString nfd = folder(decomposed).layoutSignature();
    QVERIFY(nfc != nfd);
    QVERIFY(DockLayout::equal(nfc, nfd));
    QVERIFY(!DockLayout::equal(nfc, folder(QStringLiteral("/Users/me/Resume")).layoutSignature()));
}

void TestLayoutSignature::normalizedLinkURL_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<S>("expected");

    QTest::newRow("spaces and no scheme")
        << QStringLiteral("  example.com \n") << S(QStringLiteral("https://example.com"));
    QTest::newRow("web address kept as typed") << QStringLiteral("http://Example.com/A?b=1")
                                               << S(QStringLiteral("http://Example.com/A?b=1"));
    QTest::newRow("bare word") << QStringLiteral("intranet") << S();
    QTest::newRow("bare word with scheme") << QStringLiteral("https://intranet/x") << S();
    QTest::newRow("localhost") << QStringLiteral("localhost")
                               << S(QStringLiteral("https://localhost"));
    QTest::newRow("localhost with port")
        << QStringLiteral("localhost:8080") << S(QStringLiteral("https://localhost:8080"));
    QTest::newRow("localhost in capitals is a bare word")
        << QStringLiteral("https://LOCALHOST") << S();
    QTest::newRow("Localhost with port is a bare word") << QStringLiteral("Localhost:80") << S();
    QTest::newRow("space inside") << QStringLiteral("exa mple.com") << S();
    QTest::newRow("empty") << QStringLiteral(" \t\n") << S();
    QTest::newRow("no host") << QStringLiteral("https://") << S();
    QTest::newRow("not a URL") << QStringLiteral("https://exa%zz.com") << S();
    QTest::newRow("no scheme before ://") << QStringLiteral("://example.com") << S();
    QTest::newRow("other scheme, no dot")
        << QStringLiteral("ftp://files") << S(QStringLiteral("ftp://files"));
    QTest::newRow("mailto") << QStringLiteral("mailto://x") << S(QStringLiteral("mailto://x"));
    QTest::newRow("upper-case scheme is another scheme")
        << QStringLiteral("HTTPS://intranet") << S(QStringLiteral("HTTPS://intranet"));
}

void TestLayoutSignature::normalizedLinkURL() {
    QFETCH(QString, typed);
    QFETCH(S, expected);
    QCOMPARE(DockOtherItem::normalizedLinkURL(typed), expected);
}

MOORVANE_TEST_GUILESS_MAIN(TestLayoutSignature)
#include "tst_layout_signature.moc"
