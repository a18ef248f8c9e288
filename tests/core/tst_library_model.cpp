/*
 * Tests the Dock library model: the tile factories and their titles, folder option conversions,
 * appearance clamping, exact equality, and profile colours with their components, luminance and
 * mark colour. It also covers DockLibrary's lookup, cycling, upsert, removal, filling and
 * migration. dock(n) builds profiles whose ids end in n padded to twelve digits, so data rows can
 * name profiles by small integers. Filling and migration take a supplier for the Dock's current
 * documents side. CountingSupplier records how often it is called, which shows the library asks
 * once, and only when some profile has no recorded list.
 */
#include "core/model/DockLibrary.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QTest>

using namespace moorvane;

namespace {

// The decimal number, zero-padded to twelve digits, fills the last group: uuid(42) is
// 00000000-0000-0000-0000-000000000042.
QUuid uuid(int n) {
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// By default the profile records an empty documents list, not an absent one. Pass std::nullopt for
// a profile that never recorded one, which is the case that filling and migration act on.
DockProfile dock(int n,
                 const std::optional<QList<DockOtherItem>> &others = QList<DockOtherItem>()) {
    DockProfile profile;
    profile.id = uuid(n);
    profile.name = QStringLiteral("Dock %1").arg(n);
    profile.color = ProfileColor{QStringLiteral("0A84FF")};
    profile.otherItems = others;
    return profile;
}

// Each call builds new tiles with the same fixed ids, uuid(900) and uuid(901).
// fillGivesEachDockFreshIds uses this to tell copied ids from fresh ones.
QList<DockOtherItem> currentOthers() {
    return {DockOtherItem::folder(uuid(900), QStringLiteral("/Users/me/Downloads"), std::nullopt,
                                  FolderDisplay::stack, FolderSort::dateAdded, FolderView::fan),
            DockOtherItem::link(uuid(901), QStringLiteral("https://example.com"), std::nullopt)};
}

// Counts how often the library asks for the Dock's current documents side.
struct CountingSupplier {
    int calls = 0;
    // The lambda captures this, so the counter must outlive every call to it. Each call counts
    // once and returns a new currentOthers() list.
    DockLibrary::OthersSupplier supplier() {
        return [this] {
            ++calls;
            return currentOthers();
        };
    }
};

QList<QUuid> profileIds(const DockLibrary &library) {
    QList<QUuid> ids;
    for (const DockProfile &profile : library.profiles)
        ids.append(profile.id);
    return ids;
}

// Tiles equal apart from their ids.
void compareIgnoringIds(QList<DockOtherItem> actual, QList<DockOtherItem> expected) {
    // Both lists are taken by value so their ids can be cleared locally. Sizes are compared first
    // so the index loop stays in range for both.
    QCOMPARE(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i) {
        actual[i].id = QUuid();
        expected[i].id = QUuid();
    }
    QCOMPARE(actual, expected);
}

} // namespace

// Qt Test runs each private slot as a test function, and a slot named X_data supplies the rows
// that X reads through QFETCH.
class TestLibraryModel : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void factoriesLeaveTheRestAbsent();
    void itemTitle_data();
    void itemTitle();
    void otherItemTitle_data();
    void otherItemTitle();
    void optionTitles();
    void folderOptionsFromRaw();
    void clampedLimitsOnlySizes();
    void equalityIsExact();

    void colorDisplayName_data();
    void colorDisplayName();
    void colorComponents_data();
    void colorComponents();
    void luminanceAndMark_data();
    void luminanceAndMark();

    void newLibraryIsCurrentAndEmpty();
    void profileFindsFirstMatch();
    void profileAfter_data();
    void profileAfter();
    void upsertReplacesInPlaceOrAppends();
    void removeActiveClearsActiveAndSignature();
    void removeOtherKeepsActive();
    void removeDropsFocusAndRules();

    void fillSkipsSupplierWhenNothingMissing();
    void fillGivesEachDockFreshIds();
    void migrate_data();
    void migrate();
};

// Each factory sets its kind and the fields it takes as arguments, and leaves every other optional
// field absent, not empty or defaulted.
void TestLibraryModel::factoriesLeaveTheRestAbsent() {
    const DockItem app =
        DockItem::application(uuid(1), QStringLiteral("com.example.arc"),
                              QStringLiteral("/Applications/Arc.app"), QStringLiteral("Arc"));
    QCOMPARE(app.kind, DockItem::Kind::application);
    QCOMPARE(app.bundleIdentifier, QStringLiteral("com.example.arc"));
    QCOMPARE(app.bookmarkPath, QStringLiteral("/Applications/Arc.app"));
    QCOMPARE(app.displayName, QStringLiteral("Arc"));
    QVERIFY(!app.opensWhenUsed && !app.openTarget);

    const DockItem spacer = DockItem::spacer(uuid(2));
    QCOMPARE(spacer.kind, DockItem::Kind::spacer);
    QCOMPARE(spacer.id, uuid(2));
    QVERIFY(!spacer.bundleIdentifier && !spacer.bookmarkPath && !spacer.displayName);
    QVERIFY(!spacer.opensWhenUsed && !spacer.openTarget);

    const DockOtherItem file = DockOtherItem::file(uuid(3), QStringLiteral("/tmp/a.pdf"), {});
    QCOMPARE(file.kind, DockOtherItem::Kind::file);
    QVERIFY(!file.url && !file.label && !file.display && !file.sort && !file.view);

    const DockOtherItem link =
        DockOtherItem::link(uuid(4), QStringLiteral("https://a.example"), QStringLiteral("A"));
    QCOMPARE(link.kind, DockOtherItem::Kind::link);
    QCOMPARE(link.label, QStringLiteral("A"));
    QVERIFY(!link.path && !link.display && !link.sort && !link.view);

    const DockOtherItem folder =
        DockOtherItem::folder(uuid(5), QStringLiteral("/Users"), {}, {}, FolderSort::kind, {});
    QCOMPARE(folder.kind, DockOtherItem::Kind::folder);
    QCOMPARE(folder.sort, FolderSort::kind);
    QVERIFY(!folder.url && !folder.label && !folder.display && !folder.view);
}

// A spacer is always titled Spacer. An application takes the first of: a non-empty display name,
// the bundle path's last component without its last extension, the bundle identifier, and finally
// Application.
void TestLibraryModel::itemTitle_data() {
    using S = std::optional<QString>;
    QTest::addColumn<DockItem>("item");
    QTest::addColumn<QString>("title");

    const QString path = QStringLiteral("/Applications/Arc.app/");
    const QString bundle = QStringLiteral("company.thebrowser.Browser");
    DockItem spacer = DockItem::spacer(uuid(1));
    spacer.displayName = QStringLiteral("Named");
    QTest::newRow("spacer ignores its name") << spacer << QStringLiteral("Spacer");
    QTest::newRow("display name") << DockItem::application(uuid(1), bundle, path,
                                                           QStringLiteral("My Arc"))
                                  << QStringLiteral("My Arc");
    // An empty display name counts as none. The trailing slash is dropped before the last
    // component is taken, and .app is cut off, giving Arc.
    QTest::newRow("empty name falls back to the path, trailing slash ignored")
        << DockItem::application(uuid(1), bundle, path, QString()) << QStringLiteral("Arc");
    QTest::newRow("only the last extension goes")
        << DockItem::application(uuid(1), S(), QStringLiteral("/Applications/Foo.bar.app"), S())
        << QStringLiteral("Foo.bar");
    QTest::newRow("bundle identifier without a path")
        << DockItem::application(uuid(1), bundle, S(), QString()) << bundle;
    QTest::newRow("nothing known")
        << DockItem::application(uuid(1), S(), S(), S()) << QStringLiteral("Application");
}

void TestLibraryModel::itemTitle() {
    QFETCH(DockItem, item);
    QFETCH(QString, title);
    QCOMPARE(item.title(), title);
}

// A non-empty label wins. Files and folders then use the last path component, keeping any
// extension, ignoring trailing slashes and showing "/" for the root. Links use the URL's host, or
// the whole text when there is no host. With nothing to go on, the kind's own name is used.
void TestLibraryModel::otherItemTitle_data() {
    QTest::addColumn<DockOtherItem>("item");
    QTest::addColumn<QString>("title");

    const QString downloads = QStringLiteral("/Users/me/Downloads//");
    QTest::newRow("label wins") << DockOtherItem::folder(uuid(1), downloads,
                                                         QStringLiteral("Stuff"), {}, {}, {})
                                << QStringLiteral("Stuff");
    QTest::newRow("empty label ignored")
        << DockOtherItem::folder(uuid(1), downloads, QString(), {}, {}, {})
        << QStringLiteral("Downloads");
    QTest::newRow("root folder") << DockOtherItem::folder(uuid(1), QStringLiteral("/"), {}, {}, {},
                                                          {})
                                 << QStringLiteral("/");
    QTest::newRow("file keeps its extension")
        << DockOtherItem::file(uuid(1), QStringLiteral("/tmp/report.pdf"), {})
        << QStringLiteral("report.pdf");

    // The file factory takes a path, so it is reset afterwards to get an absent one. The same item
    // is then reused with other kinds, and each falls back to its kind's name.
    DockOtherItem pathless = DockOtherItem::file(uuid(1), QString(), {});
    pathless.path.reset();
    QTest::newRow("file without path") << pathless << QStringLiteral("File");
    pathless.kind = DockOtherItem::Kind::folder;
    QTest::newRow("folder without path") << pathless << QStringLiteral("Folder");
    pathless.kind = DockOtherItem::Kind::link;
    QTest::newRow("link without url") << pathless << QStringLiteral("Link");

    QTest::newRow("link shows its host")
        << DockOtherItem::link(uuid(1), QStringLiteral("https://www.example.com/a?b=c"), {})
        << QStringLiteral("www.example.com");
    // The host keeps the case it was typed in and drops the user part and the port.
    QTest::newRow("link shows its host as typed")
        << DockOtherItem::link(uuid(1), QStringLiteral("https://user@Example.COM:8443/X"), {})
        << QStringLiteral("Example.COM");
    QTest::newRow("link without host shows its text")
        << DockOtherItem::link(uuid(1), QStringLiteral("intranet"), {})
        << QStringLiteral("intranet");
}

void TestLibraryModel::otherItemTitle() {
    QFETCH(DockOtherItem, item);
    QFETCH(QString, title);
    QCOMPARE(item.title(), title);
}

// Each option enum has a fixed English title through overloads of title.
void TestLibraryModel::optionTitles() {
    QCOMPARE(title(FolderDisplay::stack), QStringLiteral("Stack"));
    QCOMPARE(title(FolderDisplay::folder), QStringLiteral("Folder"));
    QCOMPARE(title(FolderSort::name), QStringLiteral("Name"));
    QCOMPARE(title(FolderSort::dateAdded), QStringLiteral("Date Added"));
    QCOMPARE(title(FolderSort::dateModified), QStringLiteral("Date Modified"));
    QCOMPARE(title(FolderSort::dateCreated), QStringLiteral("Date Created"));
    QCOMPARE(title(FolderSort::kind), QStringLiteral("Kind"));
    QCOMPARE(title(FolderView::automatic), QStringLiteral("Automatic"));
    QCOMPARE(title(FolderView::fan), QStringLiteral("Fan"));
    QCOMPARE(title(FolderView::grid), QStringLiteral("Grid"));
    QCOMPARE(title(FolderView::list), QStringLiteral("List"));
    QCOMPARE(title(DockAppearance::Position::left), QStringLiteral("Left"));
    QCOMPARE(title(DockAppearance::Position::bottom), QStringLiteral("Bottom"));
    QCOMPARE(title(DockAppearance::Position::right), QStringLiteral("Right"));
}

// Raw values map only within fixed ranges: display 0 to 1, sort 1 to 5, view 0 to 3. Anything else
// gives std::nullopt rather than a clamped value.
void TestLibraryModel::folderOptionsFromRaw() {
    QCOMPARE(folderDisplayFromRaw(0), FolderDisplay::stack);
    QCOMPARE(folderDisplayFromRaw(1), FolderDisplay::folder);
    QCOMPARE(folderDisplayFromRaw(2), std::nullopt);
    QCOMPARE(folderDisplayFromRaw(-1), std::nullopt);
    QCOMPARE(folderSortFromRaw(0), std::nullopt);
    QCOMPARE(folderSortFromRaw(1), FolderSort::name);
    QCOMPARE(folderSortFromRaw(5), FolderSort::kind);
    QCOMPARE(folderSortFromRaw(6), std::nullopt);
    QCOMPARE(folderViewFromRaw(0), FolderView::automatic);
    QCOMPARE(folderViewFromRaw(3), FolderView::list);
    QCOMPARE(folderViewFromRaw(4), std::nullopt);
    // The low 32 bits of this value equal 1, so if it were narrowed to int it would read as
    // FolderSort::name. It must be rejected as the full 64-bit value.
    QCOMPARE(folderSortFromRaw(qint64(1) << 32 | 1), std::nullopt);
}

// clamped raises tileSize to 16, lowers largeSize to 128, and leaves the other members set here
// unchanged. Values already inside, including the bound 16 and a fractional 127.5, pass through as
// they are.
void TestLibraryModel::clampedLimitsOnlySizes() {
    DockAppearance appearance;
    appearance.isEnabled = false;
    appearance.tileSize = 8;
    appearance.largeSize = 300;
    appearance.magnification = true;
    appearance.position = DockAppearance::Position::left;
    appearance.autohide = true;
    appearance.showRecents = false;

    DockAppearance expected = appearance;
    expected.tileSize = 16;
    expected.largeSize = 128;
    QCOMPARE(appearance.clamped(), expected);

    appearance.tileSize = 16;
    appearance.largeSize = 127.5;
    QCOMPARE(appearance.clamped(), appearance);
}

// Equality compares stored values exactly: hex text is case sensitive, an empty name differs from
// an absent one, and an empty documents list differs from an absent one.
void TestLibraryModel::equalityIsExact() {
    QVERIFY(ProfileColor{QStringLiteral("ff9f0a")} != ProfileColor{QStringLiteral("FF9F0A")});

    DockItem withEmptyName = DockItem::application(uuid(1), {}, {}, QString());
    DockItem withoutName = DockItem::application(uuid(1), {}, {}, {});
    QVERIFY(withEmptyName != withoutName);
    withEmptyName.displayName.reset();
    QVERIFY(withEmptyName == withoutName);

    DockProfile withEmptyOthers = dock(1);
    DockProfile withoutOthers = dock(1, std::nullopt);
    QVERIFY(withEmptyOthers != withoutOthers);
}

// Palette colours are matched whatever their case. Any other text is shown as # followed by the
// hex in upper case.
void TestLibraryModel::colorDisplayName_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("name");
    QTest::newRow("palette") << QStringLiteral("0A84FF") << QStringLiteral("Blue");
    QTest::newRow("palette lower case") << QStringLiteral("ff9f0a") << QStringLiteral("Orange");
    QTest::newRow("last of the palette") << QStringLiteral("8e8e93") << QStringLiteral("Gray");
    QTest::newRow("outside the palette") << QStringLiteral("12ab34") << QStringLiteral("#12AB34");
    // The name goes by the text as stored, so a stored "#" is not a palette colour.
    QTest::newRow("stored hash") << QStringLiteral("#ff9f0a") << QStringLiteral("##FF9F0A");
}

void TestLibraryModel::colorDisplayName() {
    QFETCH(QString, hex);
    QFETCH(QString, name);
    QCOMPARE(ProfileColor{hex}.displayName(), name);
}

// Spaces and punctuation at either end are trimmed first. What remains must be six characters
// long, or the colour falls back to 0.23, 0.51, 0.96. Those six are read as one hex number, with a
// 0x prefix allowed and reading stopping at the first non-hex character, and its three bytes over
// 255 give red, green and blue. So "12345z" reads 0x12345, which gives 0x01, 0x23 and 0x45, while
// "zzzzzz" reads nothing and gives black.
void TestLibraryModel::colorComponents_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<double>("red");
    QTest::addColumn<double>("green");
    QTest::addColumn<double>("blue");

    QTest::newRow("plain") << QStringLiteral("FF8000") << 1.0 << 128 / 255.0 << 0.0;
    QTest::newRow("lower case and hash")
        << QStringLiteral("#0a84ff") << 10 / 255.0 << 132 / 255.0 << 1.0;
    QTest::newRow("punctuation round it") << QStringLiteral("  (#00ff00)! ") << 0.0 << 1.0 << 0.0;
    QTest::newRow("prefix counts as digits") << QStringLiteral("0xFF00") << 0.0 << 1.0 << 0.0;
    QTest::newRow("stops at the first non-hex")
        << QStringLiteral("12345z") << 0x01 / 255.0 << 0x23 / 255.0 << 0x45 / 255.0;
    QTest::newRow("no digits") << QStringLiteral("zzzzzz") << 0.0 << 0.0 << 0.0;
    QTest::newRow("three digits") << QStringLiteral("#FFF") << 0.23 << 0.51 << 0.96;
    QTest::newRow("eight digits") << QStringLiteral("0x00FF00") << 0.23 << 0.51 << 0.96;
    QTest::newRow("empty") << QString() << 0.23 << 0.51 << 0.96;
}

void TestLibraryModel::colorComponents() {
    QFETCH(QString, hex);
    QFETCH(double, red);
    QFETCH(double, green);
    QFETCH(double, blue);
    const SrgbColor color = ProfileColor{hex}.color();
    QCOMPARE(color.red, red);
    QCOMPARE(color.green, green);
    QCOMPARE(color.blue, blue);
}

// Luminance applies the sRGB transfer curve to each channel before weighting them. A colour that
// prefers a dark mark gets dark grey at 0x1A per channel; otherwise the mark is white. By these
// rows, the cut lies between the luminance of blue, 0.237871, and that of orange, 0.460782.
void TestLibraryModel::luminanceAndMark_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<double>("luminance");
    QTest::addColumn<bool>("darkMark");

    QTest::newRow("white") << QStringLiteral("FFFFFF") << 1.0 << true;
    QTest::newRow("black") << QStringLiteral("000000") << 0.0 << false;
    // 0x0A is below the linear threshold of 0.04045, so it takes the straight branch.
    QTest::newRow("blue") << QStringLiteral("0A84FF") << 0.237871 << false;
    QTest::newRow("orange") << QStringLiteral("FF9F0A") << 0.460782 << true;
    // A three-digit hex uses the fallback colour, whose luminance rounds to 0.23 and which takes a
    // white mark.
    QTest::newRow("short hex") << QStringLiteral("FFF") << 0.23 << false;
}

void TestLibraryModel::luminanceAndMark() {
    QFETCH(QString, hex);
    QFETCH(double, luminance);
    QFETCH(bool, darkMark);
    const ProfileColor color{hex};
    QVERIFY2(qAbs(color.relativeLuminance() - luminance) < 1e-6,
             qPrintable(QString::number(color.relativeLuminance(), 'f', 6)));
    QCOMPARE(color.prefersDarkMark(), darkMark);
    const SrgbColor expectedMark =
        darkMark ? SrgbColor{0x1A / 255.0, 0x1A / 255.0, 0x1A / 255.0} : SrgbColor{1, 1, 1};
    QCOMPARE(color.markColor(), expectedMark);
}

// The constructor sets schema version 4 and the three ids in argument order, and leaves both lists
// absent.
void TestLibraryModel::newLibraryIsCurrentAndEmpty() {
    const DockLibrary library({dock(1)}, uuid(1), QStringLiteral("sig"), uuid(2));
    QCOMPARE(library.schemaVersion, 4);
    QCOMPARE(library.profiles.size(), 1);
    QCOMPARE(library.activeProfileID, uuid(1));
    QCOMPARE(library.lastAppliedSignature, QStringLiteral("sig"));
    QCOMPARE(library.focusRestoreProfileID, uuid(2));
    QVERIFY(!library.displayRules);
    QVERIFY(!library.alwaysKeepOpen);
}

// profile(id) returns the first profile with that id, here the earlier of the two with uuid(1),
// and std::nullopt when none matches.
void TestLibraryModel::profileFindsFirstMatch() {
    DockProfile first = dock(1);
    DockProfile duplicate = dock(1);
    duplicate.name = QStringLiteral("Duplicate");
    const DockLibrary library({dock(2), first, duplicate}, {}, {}, {});
    QCOMPARE(library.profile(uuid(1)), first);
    QCOMPARE(library.profile(uuid(3)), std::nullopt);
}

// profileAfter returns the profile after the given id and wraps from the last to the first. An
// unknown or absent id starts at the first profile, and an empty library gives none. In the rows,
// 0 stands for no id given and for no profile expected.
void TestLibraryModel::profileAfter_data() {
    QTest::addColumn<QList<int>>("docks");
    QTest::addColumn<int>("current");  // 0: no id given
    QTest::addColumn<int>("expected"); // 0: none

    QTest::newRow("empty library") << QList<int>{} << 1 << 0;
    QTest::newRow("empty library, no id") << QList<int>{} << 0 << 0;
    QTest::newRow("next") << QList<int>{1, 2, 3} << 1 << 2;
    QTest::newRow("last wraps to first") << QList<int>{1, 2, 3} << 3 << 1;
    QTest::newRow("single dock returns itself") << QList<int>{1} << 1 << 1;
    QTest::newRow("unknown id gives first") << QList<int>{1, 2} << 9 << 1;
    QTest::newRow("no id gives first") << QList<int>{1, 2} << 0 << 1;
}

void TestLibraryModel::profileAfter() {
    QFETCH(QList<int>, docks);
    QFETCH(int, current);
    QFETCH(int, expected);
    DockLibrary library;
    for (int n : docks)
        library.profiles.append(dock(n));
    const std::optional<QUuid> id = current ? std::optional(uuid(current)) : std::nullopt;
    const std::optional<DockProfile> after = library.profileAfter(id);
    if (expected == 0) {
        QVERIFY(!after);
    } else {
        QVERIFY(after);
        QCOMPARE(after->id, uuid(expected));
    }
}

// upsert replaces a profile with a matching id in place, keeping the order, and appends a profile
// with a new id at the end.
void TestLibraryModel::upsertReplacesInPlaceOrAppends() {
    DockLibrary library({dock(1), dock(2), dock(3)}, {}, {}, {});
    DockProfile renamed = dock(2);
    renamed.name = QStringLiteral("Renamed");
    library.upsert(renamed);
    QCOMPARE(profileIds(library), (QList<QUuid>{uuid(1), uuid(2), uuid(3)}));
    QCOMPARE(library.profiles.at(1).name, QStringLiteral("Renamed"));

    library.upsert(dock(4));
    QCOMPARE(profileIds(library), (QList<QUuid>{uuid(1), uuid(2), uuid(3), uuid(4)}));
}

// remove drops every profile with the id, both copies of uuid(1) here. Removing the active profile
// also clears activeProfileID and lastAppliedSignature.
void TestLibraryModel::removeActiveClearsActiveAndSignature() {
    DockLibrary library({dock(1), dock(2), dock(1), dock(3)}, uuid(1), QStringLiteral("sig"), {});
    library.remove(uuid(1));
    QCOMPARE(profileIds(library), (QList<QUuid>{uuid(2), uuid(3)}));
    QVERIFY(!library.activeProfileID);
    QVERIFY(!library.lastAppliedSignature);
}

// Removing another profile leaves the active id, the signature and the focus-restore id as they
// were.
void TestLibraryModel::removeOtherKeepsActive() {
    DockLibrary library({dock(1), dock(2)}, uuid(1), QStringLiteral("sig"), uuid(1));
    library.remove(uuid(2));
    QCOMPARE(profileIds(library), QList<QUuid>{uuid(1)});
    QCOMPARE(library.activeProfileID, uuid(1));
    QCOMPARE(library.lastAppliedSignature, QStringLiteral("sig"));
    QCOMPARE(library.focusRestoreProfileID, uuid(1));
}

// Removing a profile clears focusRestoreProfileID when it names that profile. It also drops every
// display rule pointing at it, duplicates included, and keeps the remaining rules in order.
void TestLibraryModel::removeDropsFocusAndRules() {
    DockLibrary library({dock(1), dock(2)}, uuid(1), QStringLiteral("sig"), uuid(2));
    const DisplayRule keep{uuid(10), QStringLiteral("a"), QStringLiteral("Desk"), uuid(1)};
    const DisplayRule drop{uuid(11), QStringLiteral("b"), QStringLiteral("Road"), uuid(2)};
    library.displayRules = QList<DisplayRule>{drop, keep, drop};

    library.remove(uuid(2));
    QVERIFY(!library.focusRestoreProfileID);
    QCOMPARE(library.activeProfileID, uuid(1));
    QCOMPARE(library.displayRules, QList<DisplayRule>{keep});

    // A list emptied by the removal is still a list.
    library.remove(uuid(1));
    QCOMPARE(library.displayRules, QList<DisplayRule>());

    // A library that had no rule list still has none after a removal; it does not gain an empty
    // one.
    DockLibrary withoutRules({dock(1)}, {}, {}, {});
    withoutRules.remove(uuid(1));
    QVERIFY(!withoutRules.displayRules);
}

// When every profile records a list, empty or not, the supplier is never called and the library
// stays equal to its earlier copy.
void TestLibraryModel::fillSkipsSupplierWhenNothingMissing() {
    DockLibrary library({dock(1), dock(2, currentOthers())}, {}, {}, {});
    const DockLibrary before = library;
    CountingSupplier counter;
    library.fillMissingOthers(counter.supplier());
    QCOMPARE(counter.calls, 0);
    QCOMPARE(library, before);
}

// The supplier is called once however many profiles lack a list, and each of those profiles gets
// its own copy of the supplied tiles.
void TestLibraryModel::fillGivesEachDockFreshIds() {
    DockLibrary library({dock(1, std::nullopt), dock(2), dock(3, std::nullopt)}, {}, {}, {});
    CountingSupplier counter;
    library.fillMissingOthers(counter.supplier());
    QCOMPARE(counter.calls, 1);

    // A recorded empty list is the user's choice and stays.
    QCOMPARE(library.profiles.at(1).otherItems, QList<DockOtherItem>());

    const QList<DockOtherItem> first = library.profiles.at(0).otherItems.value();
    const QList<DockOtherItem> third = library.profiles.at(2).otherItems.value();
    compareIgnoringIds(first, currentOthers());
    compareIgnoringIds(third, currentOthers());

    // Six distinct ids across the supplied tiles and both copies show the copies share ids neither
    // with the supplier's tiles nor with each other. The null check shows none is left blank.
    QSet<QUuid> ids;
    for (const DockOtherItem &tile : currentOthers() + first + third)
        ids.insert(tile.id);
    QCOMPARE(ids.size(), 6);
    QVERIFY(!ids.contains(QUuid()));
}

// Each row gives the starting version, whether the first two profiles lack a list, the expected
// final version and the expected number of supplier calls. Versions up to 4 end at 4 and a newer
// version is kept. A missing list is filled at any version, with one call at most.
void TestLibraryModel::migrate_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("othersMissing");
    QTest::addColumn<int>("expectedVersion");
    QTest::addColumn<int>("expectedCalls");

    QTest::newRow("unversioned, missing") << 1 << true << 4 << 1;
    QTest::newRow("v2, missing") << 2 << true << 4 << 1;
    QTest::newRow("v2, all recorded") << 2 << false << 4 << 0;
    QTest::newRow("v3, all recorded") << 3 << false << 4 << 0;
    // Version 3 files record the list; one without it still gets filled, only once.
    QTest::newRow("v3, missing") << 3 << true << 4 << 1;
    QTest::newRow("v4, missing") << 4 << true << 4 << 1;
    QTest::newRow("newer stays") << 7 << false << 7 << 0;
}

void TestLibraryModel::migrate() {
    QFETCH(int, version);
    QFETCH(bool, othersMissing);
    QFETCH(int, expectedVersion);
    QFETCH(int, expectedCalls);

    // The first profile's list depends on the row. The second starts absent and is set to empty
    // when nothing should be missing. The third records an empty list, which must come through
    // migration unchanged.
    DockLibrary library({dock(1, othersMissing ? std::nullopt : std::optional(currentOthers())),
                         dock(2, std::nullopt), dock(3)},
                        {}, {}, {});
    if (!othersMissing)
        library.profiles[1].otherItems = QList<DockOtherItem>();
    library.schemaVersion = version;

    CountingSupplier counter;
    library.migrate(counter.supplier());
    QCOMPARE(library.schemaVersion, expectedVersion);
    QCOMPARE(counter.calls, expectedCalls);
    for (const DockProfile &profile : library.profiles)
        QVERIFY(profile.otherItems);
    QCOMPARE(library.profiles.at(2).otherItems, QList<DockOtherItem>());
}

MOORVANE_TEST_GUILESS_MAIN(TestLibraryModel)
#include "tst_library_model.moc"
