/*
 * Tests LibraryCodec's JSON reading and writing of Dock libraries, single profiles and bare item
 * lists. A fully populated library from fullLibrary is the reference for round trips and for the
 * exact written form. The hand-written library.json fixture holds lenient forms that the decoder
 * must accept but that encode never produces. withMember and withMemberIn change one member at a
 * dotted path, so each unreadable row breaks a single member of an otherwise readable document and
 * checks that the error names that path. The canonical rows check that decodeLibrary's third
 * argument reports true exactly when encoding the result gives back the bytes that were read.
 */
#include "core/json/LibraryCodec.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

using namespace moorvane;

namespace {

// Reads a whole fixture from the library subdirectory of the directory compiled in as
// MOORVANE_TEST_FIXTURES. A file that cannot be opened stops the whole run through qFatal, because
// no later comparison against its contents could mean anything.
QByteArray fixture(const QString &name) {
    QFile file(QStringLiteral(MOORVANE_TEST_FIXTURES "/library/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot open fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

// Goes through QUuid::fromString, which reads hex digits in either case, so the tests can write
// ids in upper or lower case and they still compare equal.
QUuid uuid(const char *text) {
    return QUuid::fromString(QLatin1String(text));
}

// Gives the value the Qt::UTC time spec. parseDate and readsLenientForms also check timeSpec, so
// expected values built here must carry UTC and not a local zone.
QDateTime utc(int year, int month, int day, int hour, int minute, int second) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second), Qt::UTC);
}

// Replaces (or, given an undefined value, removes) the member at a path such as
// "profiles[0].items[2].kind".
QJsonValue withMember(const QJsonValue &node, const QStringList &steps, const QJsonValue &value) {
    // An empty remaining path means this node is the target, so the new value replaces it whole.
    // Every replacement, as opposed to a removal, ends the recursion here.
    if (steps.isEmpty())
        return value;
    const QStringList rest = steps.mid(1);
    const QString &step = steps.constFirst();
    // For an array step such as "[12]", mid(1, 4 - 2) yields "12". The element is rebuilt and then
    // replaced in a local copy of the array, which is returned so the caller can store it back in
    // its parent.
    if (step.startsWith(QLatin1Char('['))) {
        QJsonArray array = node.toArray();
        const int index = step.mid(1, step.size() - 2).toInt();
        array.replace(index, withMember(array.at(index), rest, value));
        return array;
    }
    QJsonObject object = node.toObject();
    // A member is removed only at the final step and only when the value is undefined. Every
    // enclosing object and array is rebuilt and reinserted on the way out, so the change reaches
    // the root.
    if (rest.isEmpty() && value.isUndefined())
        object.remove(step);
    else
        object.insert(step, withMember(object.value(step), rest, value));
    return object;
}

// The document with one member replaced (see withMember), written out by Qt again.
QByteArray withMemberIn(const QByteArray &json, const QString &path, const QJsonValue &value) {
    // Splits a path into name and index tokens: "profiles[0].items[2].kind" gives profiles, [0],
    // items, [2] and kind. Dots match neither alternative and are skipped. Names are letters only.
    static const QRegularExpression step(QStringLiteral("[A-Za-z]+|\\[[0-9]+\\]"));
    QStringList steps;
    for (const QRegularExpressionMatch &match : step.globalMatch(path))
        steps.append(match.captured());
    // Parsing into QJsonObject keeps one value per key and sorts the keys. The returned bytes are
    // therefore in QJsonDocument's own indented layout, not in the input's layout. Input that is
    // not an object becomes an empty root.
    const QJsonValue root = QJsonDocument::fromJson(json).object();
    return QJsonDocument(withMember(root, steps, value).toObject()).toJson();
}

// Edits the lenient library.json fixture, which unreadable first confirms reads as it stands.
QByteArray fixtureWithMember(const QString &path, const QJsonValue &value) {
    return withMemberIn(fixture(QStringLiteral("library.json")), path, value);
}

// Plain byte substitution, for changes that reparsing would undo: 64.0 against 64, escaped
// slashes, duplicate keys, member order. QByteArray::replace changes every match. A pattern
// missing from the text stops the run, so a change in the written layout cannot quietly turn a row
// into the unchanged document.
QByteArray replaced(QByteArray json, const QByteArray &before, const QByteArray &after) {
    if (!json.contains(before))
        qFatal("no %s in the document", before.constData());
    return json.replace(before, after);
}

// Fills in many optional members so a round trip exercises them. These include a name with
// non-ASCII text and quotes, a lower-case colour hex, an application with opensWhenUsed and
// openTarget set, a spacer, a folder with a label and all three folder options, a link without a
// label, a fractional tile size, and dates at a year end and on a leap day.
DockLibrary fullLibrary() {
    DockProfile work;
    work.id = uuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    work.name = QString::fromUtf8("Work ✈︎ \"quoted\"");
    work.color = ProfileColor{QStringLiteral("ff9f0a")};
    DockItem safari = DockItem::application(uuid("8c5f3b2a-1d4e-4f6a-9b7c-0d1e2f3a4b5c"),
                                            QStringLiteral("com.apple.Safari"),
                                            QStringLiteral("/Applications/Safari.app"), QString());
    safari.opensWhenUsed = false;
    safari.openTarget = QStringLiteral("/Users/me");
    work.items = {safari, DockItem::spacer(uuid("9d6a4c3b-2e5f-4a7b-8c9d-1e2f3a4b5c6d"))};
    work.otherItems = QList<DockOtherItem>{
        DockOtherItem::folder(uuid("bf8c6e5d-4a7b-4c9d-aebf-3a4b5c6d7e8f"),
                              QStringLiteral("/Users/me/Downloads"), QStringLiteral("DL"),
                              FolderDisplay::stack, FolderSort::kind, FolderView::list),
        DockOtherItem::link(uuid("d1ae8a7f-6c9d-4ebf-c0d1-5c6d7e8f9a01"),
                            QStringLiteral("https://example.com"), std::nullopt)};
    DockAppearance appearance;
    appearance.tileSize = 36.5;
    appearance.position = DockAppearance::Position::right;
    appearance.showRecents = false;
    work.appearance = appearance;
    work.quitOthersOnSwitch = true;
    work.createdAt = utc(2023, 12, 31, 23, 59, 59);
    work.updatedAt = utc(2024, 2, 29, 12, 0, 0);

    DockProfile home;
    home.id = uuid("e2bf9b8a-7dae-4fc0-d1e2-6d7e8f9a0b12");
    home.name = QStringLiteral("Home");
    home.color = ProfileColor{QStringLiteral("0A84FF")};
    // An explicitly empty documents list must survive encoding as distinct from an absent one.
    // home also leaves appearance and quitOthersOnSwitch absent, so both states of each optional
    // are covered.
    home.otherItems = QList<DockOtherItem>();
    home.createdAt = utc(2024, 1, 1, 0, 0, 0);
    home.updatedAt = utc(2024, 1, 1, 0, 0, 0);

    // The arguments are profiles, active id, last applied signature and focus-restore id, in that
    // order, as newLibraryIsCurrentAndEmpty checks. The signature comes from work's own
    // layoutSignature.
    DockLibrary library({work, home}, work.id, work.layoutSignature(), home.id);
    library.displayRules =
        QList<DisplayRule>{{uuid("f3c0ac9b-8ebf-40d1-e2f3-7e8f9a0b1c23"),
                            QStringLiteral("1E6D:A044"), QStringLiteral("Desk"), home.id}};
    library.alwaysKeepOpen =
        QList<KeepOpenApp>{{QStringLiteral("com.apple.finder"), QStringLiteral("Finder")}};
    return library;
}

} // namespace

// Qt Test runs each private slot as a test function. A slot named X_data supplies the rows that X
// reads through QFETCH.
class TestLibraryJson : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void roundTrip();
    void writtenForm();
    void encodesItemList();
    void readsLenientForms();
    void minimalDocument();
    void decodesSingleProfile();
    void unreadable_data();
    void unreadable();
    void notAnObject_data();
    void notAnObject();
    void parseDate_data();
    void parseDate();
    void formatDate();
    void parseUuid_data();
    void parseUuid();
    void canonical_data();
    void canonical();
};

// Decoding what encode wrote must give an equal library, and encoding that again must give the
// same bytes, so nothing is lost or reordered in either direction.
void TestLibraryJson::roundTrip() {
    const DockLibrary library = fullLibrary();
    const QByteArray json = LibraryCodec::encode(library);
    QString error;
    const std::optional<DockLibrary> decoded = LibraryCodec::decodeLibrary(json, &error);
    QVERIFY2(decoded, qPrintable(error));
    QVERIFY(*decoded == library);
    QCOMPARE(LibraryCodec::encode(*decoded), json);

    DockLibrary bare;
    bare.profiles = {library.profiles.at(1)};
    // The bare library keeps the defaults for every root member except its profiles, so absent
    // root members must also come back absent. A failed decode would yield an empty optional,
    // which compares unequal.
    QVERIFY(LibraryCodec::decodeLibrary(LibraryCodec::encode(bare), nullptr) == bare);
}

void TestLibraryJson::writtenForm() {
    // Sorted keys, four-space indents, upper-case identifiers, absent members left out.
    DockProfile profile = fullLibrary().profiles.at(0);
    // With these two cleared, the profile must match profile-written.json byte for byte. Any
    // change to key order, indentation or identifier case in encode shows up here.
    profile.appearance.reset();
    profile.quitOthersOnSwitch.reset();
    QCOMPARE(LibraryCodec::encode(profile), fixture(QStringLiteral("profile-written.json")));

    // A library with no ids, signature or rules must leave those keys out instead of writing null,
    // yet still write the current schema version, 4.
    const QByteArray library = LibraryCodec::encode(DockLibrary({profile}, {}, {}, {}));
    QVERIFY(!library.contains("null"));
    QVERIFY(!library.contains("activeProfileID"));
    QVERIFY(!library.contains("displayRules"));
    QVERIFY(library.contains("\"schemaVersion\": 4"));
}

// encode also takes a bare item list and writes a JSON array. The spacer carries only id and kind,
// with the id in upper case, so members the factory left empty are not written.
void TestLibraryJson::encodesItemList() {
    const QList<DockItem> items = fullLibrary().profiles.at(0).items;
    const QJsonDocument document = QJsonDocument::fromJson(LibraryCodec::encode(items));
    QVERIFY(document.isArray());
    const QJsonArray array = document.array();
    QCOMPARE(array.size(), 2);
    QCOMPARE(array.at(0).toObject().value(QLatin1String("bundleIdentifier")).toString(),
             QStringLiteral("com.apple.Safari"));
    QCOMPARE(
        array.at(1).toObject(),
        QJsonObject({{QStringLiteral("id"), QStringLiteral("9D6A4C3B-2E5F-4A7B-8C9D-1E2F3A4B5C6D")},
                     {QStringLiteral("kind"), QStringLiteral("spacer")}}));
    // An empty list is still written over two lines. trimmed ignores any whitespace around it.
    QCOMPARE(LibraryCodec::encode(QList<DockItem>()).trimmed(), QByteArray("[\n]"));
}

// The fixture uses forms that encode never writes: an older schema version, null for an absent
// member, lower-case ids, dates with offsets, and tiles missing optional members. Each decoded
// value is checked against what those forms must mean.
void TestLibraryJson::readsLenientForms() {
    QString error;
    const std::optional<DockLibrary> library =
        LibraryCodec::decodeLibrary(fixture(QStringLiteral("library.json")), &error);
    QVERIFY2(library, qPrintable(error));
    QCOMPARE(library->schemaVersion, 3);
    QCOMPARE(library->profiles.size(), 2);
    QVERIFY(!library->focusRestoreProfileID); // null reads as absent

    const DockProfile &work = library->profiles.at(0);
    QCOMPARE(work.id, uuid("3F2504E0-4F89-11D3-9A0C-0305E82C3301")); // written in lower case
    QCOMPARE(library->activeProfileID, work.id);
    QCOMPARE(work.color, ProfileColor{QStringLiteral("ff9f0a")});
    QCOMPARE(work.createdAt, utc(2024, 3, 2, 4, 30, 0));  // -05:30
    QCOMPARE(work.updatedAt, utc(2024, 3, 1, 23, 30, 0)); // +02:00
    // QCOMPARE on QDateTime compares only the instant, so the time spec is checked separately to
    // show that the decoder converts offset times to UTC.
    QCOMPARE(work.createdAt.timeSpec(), Qt::UTC);

    QCOMPARE(work.items.size(), 3);
    // The first tile has no display name. The second decodes to exactly a plain spacer. The third
    // has no bundle identifier, so a tile need not carry one.
    QVERIFY(!work.items.at(0).displayName);
    QCOMPARE(work.items.at(0).opensWhenUsed, true);
    QCOMPARE(work.items.at(1), DockItem::spacer(uuid("9d6a4c3b-2e5f-4a7b-8c9d-1e2f3a4b5c6d")));
    QVERIFY(!work.items.at(2).bundleIdentifier);

    const QList<DockOtherItem> others = work.otherItems.value();
    QCOMPARE(others.size(), 3);
    // The folder is compared as one whole value, so a label or any other member read back where
    // the fixture has none would fail the comparison.
    QCOMPARE(others.at(0),
             DockOtherItem::folder(uuid("BF8C6E5D-4A7B-4C9D-AEBF-3A4B5C6D7E8F"),
                                   QStringLiteral("/Users/me/Downloads"), std::nullopt,
                                   FolderDisplay::stack, FolderSort::dateAdded, FolderView::fan));
    QCOMPARE(others.at(2).label, QStringLiteral("Example"));

    // Apart from these four members, the decoded appearance must hold the same values as a default
    // DockAppearance.
    DockAppearance appearance;
    appearance.magnification = true;
    appearance.largeSize = 96.5;
    appearance.position = DockAppearance::Position::left;
    appearance.showRecents = false;
    QCOMPARE(work.appearance, appearance);
    QCOMPARE(work.quitOthersOnSwitch, false);

    const DockProfile &home = library->profiles.at(1);
    // home records none of the optional profile members, and each reads back as an absent
    // optional, not as an empty or default value.
    QVERIFY(!home.otherItems);
    QVERIFY(!home.appearance);
    QVERIFY(!home.quitOthersOnSwitch);
    QCOMPARE(library->displayRules.value().at(0).profileID, home.id);
    QCOMPARE(library->alwaysKeepOpen.value().at(0).name, QStringLiteral("Finder"));
}

void TestLibraryJson::minimalDocument() {
    // Only the required profile members are present. A document without schemaVersion reads as
    // version 1, and every optional root member stays absent.
    const QByteArray json = R"({"profiles": [{"id": "E2BF9B8A-7DAE-4FC0-D1E2-6D7E8F9A0B12",
        "name": "Home", "color": {"hex": "0A84FF"}, "items": [],
        "createdAt": "2024-01-01T00:00:00Z", "updatedAt": "2024-01-01T00:00:00Z"}]})";
    std::optional<DockLibrary> library = LibraryCodec::decodeLibrary(json, nullptr);
    QVERIFY(library);
    QCOMPARE(library->schemaVersion, 1);
    QVERIFY(!library->activeProfileID && !library->lastAppliedSignature);
    QVERIFY(!library->displayRules && !library->alwaysKeepOpen);
    QVERIFY(!library->profiles.at(0).otherItems);

    const QList<DockOtherItem> current{DockOtherItem::file(
        QUuid::createUuid(), QStringLiteral("/Users/me/Plan.pdf"), std::nullopt)};
    // migrate raises the version to 4 and fills the absent documents list from the supplier, here
    // a fixed one-tile list.
    library->migrate([&current] { return current; });
    QCOMPARE(library->schemaVersion, 4);
    QCOMPARE(library->profiles.at(0).otherItems.value().size(), 1);
}

void TestLibraryJson::decodesSingleProfile() {
    const DockProfile profile = fullLibrary().profiles.at(0);
    // decodeProfile reads the single-profile form that encode(DockProfile) writes. The edited copy
    // below shows that error paths start at the profile's own members, items[1], not at
    // profiles[0].
    QCOMPARE(LibraryCodec::decodeProfile(LibraryCodec::encode(profile), nullptr), profile);

    QJsonObject object = QJsonDocument::fromJson(LibraryCodec::encode(profile)).object();
    QJsonArray items = object.value(QLatin1String("items")).toArray();
    QJsonObject spacer = items.at(1).toObject();
    spacer.insert(QLatin1String("kind"), QStringLiteral("widget"));
    items.replace(1, spacer);
    object.insert(QLatin1String("items"), items);
    QString error;
    QVERIFY(!LibraryCodec::decodeProfile(QJsonDocument(object).toJson(), &error));
    QCOMPARE(error, QStringLiteral("items[1].kind: \"widget\" is not an application tile kind"));
}

// Each row names one member of library.json by path, the value placed there, and the message
// expected after the path. Row names join path and message because several rows share a path. The
// rows cover range checks, type checks, required members and id and date syntax.
void TestLibraryJson::unreadable_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QJsonValue>("value"); // undefined: the member is removed
    QTest::addColumn<QString>("error");

    const QJsonValue removed(QJsonValue::Undefined);
    const QString sort = QStringLiteral("profiles[0].otherItems[0].sort");
    const auto row = [](const QString &path, const QJsonValue &value, const QString &error) {
        QTest::newRow(qPrintable(path + QLatin1Char(' ') + error)) << path << value << error;
    };

    // Sort accepts only 1 to 5, as folderSortFromRaw does, and a number outside that range is
    // echoed in the message. Fractions and numeric strings fail the integer check before any range
    // check.
    row(sort, 0, QStringLiteral("0 is not a folder sort"));
    row(sort, 6, QStringLiteral("6 is not a folder sort"));
    row(sort, 2.5, QStringLiteral("expected an integer"));
    row(sort, QStringLiteral("2"), QStringLiteral("expected an integer"));
    row(QStringLiteral("profiles[0].otherItems[0].display"), 2,
        QStringLiteral("2 is not a folder display"));
    row(QStringLiteral("profiles[0].otherItems[0].view"), -1,
        QStringLiteral("-1 is not a folder view"));
    row(QStringLiteral("profiles[0].items[1].kind"), QStringLiteral("widget"),
        QStringLiteral("\"widget\" is not an application tile kind"));
    row(QStringLiteral("profiles[0].otherItems[2].kind"), QStringLiteral("application"),
        QStringLiteral("\"application\" is not a documents tile kind"));
    row(QStringLiteral("profiles[0].otherItems[2].kind"), removed, QStringLiteral("missing"));
    row(QStringLiteral("profiles[0].appearance.position"), QStringLiteral("top"),
        QStringLiteral("\"top\" is not a Dock position"));
    row(QStringLiteral("profiles[0].appearance.autohide"), removed, QStringLiteral("missing"));
    row(QStringLiteral("profiles[0].appearance.tileSize"), QStringLiteral("48"),
        QStringLiteral("expected a number"));
    row(QStringLiteral("profiles[0].appearance"), true, QStringLiteral("expected an object"));
    row(QStringLiteral("profiles[0].id"), removed, QStringLiteral("missing"));
    // Ids must be the bare hyphenated form. Braces are refused here even though QUuid::fromString
    // accepts them.
    row(QStringLiteral("profiles[1].id"), QStringLiteral("{E2BF9B8A-7DAE-4FC0-D1E2-6D7E8F9A0B12}"),
        QStringLiteral("\"{E2BF9B8A-7DAE-4FC0-D1E2-6D7E8F9A0B12}\" is not a UUID"));
    row(QStringLiteral("profiles[0].items[0].id"),
        QStringLiteral("8C5F3B2A1D4E4F6A9B7C0D1E2F3A4B5C"),
        QStringLiteral("\"8C5F3B2A1D4E4F6A9B7C0D1E2F3A4B5C\" is not a UUID"));
    row(QStringLiteral("profiles[0].name"), 42, QStringLiteral("expected a string"));
    // null counts as a wrong type for a required string. For focusRestoreProfileID, by contrast,
    // null reads as absent.
    row(QStringLiteral("profiles[0].name"), QJsonValue::Null, QStringLiteral("expected a string"));
    row(QStringLiteral("profiles[1].color.hex"), removed, QStringLiteral("missing"));
    row(QStringLiteral("profiles[1].color"), QStringLiteral("12ab34"),
        QStringLiteral("expected an object"));
    row(QStringLiteral("profiles[1].items"), removed, QStringLiteral("missing"));
    row(QStringLiteral("profiles[0].items[0]"), 5, QStringLiteral("expected an object"));
    row(QStringLiteral("profiles[0].otherItems"), QJsonObject(),
        QStringLiteral("expected an array"));
    // A fractional second or an impossible month makes the whole date string unreadable, and the
    // string is quoted in full in the message.
    row(QStringLiteral("profiles[0].createdAt"), QStringLiteral("2024-03-01T10:00:00.5Z"),
        QStringLiteral("\"2024-03-01T10:00:00.5Z\" is not a date"));
    row(QStringLiteral("profiles[1].updatedAt"), QStringLiteral("2024-13-01T00:00:00Z"),
        QStringLiteral("\"2024-13-01T00:00:00Z\" is not a date"));
    // Dates must be strings. A plain number is a type error even if it could count seconds.
    row(QStringLiteral("profiles[1].updatedAt"), 1704067200, QStringLiteral("expected a string"));
    row(QStringLiteral("profiles[0].quitOthersOnSwitch"), QStringLiteral("yes"),
        QStringLiteral("expected true or false"));
    // Booleans take only JSON true and false, not 1 or "yes".
    row(QStringLiteral("profiles[0].items[0].opensWhenUsed"), 1,
        QStringLiteral("expected true or false"));
    row(QStringLiteral("profiles[0].items[0].bookmarkPath"), QJsonArray(),
        QStringLiteral("expected a string"));
    row(QStringLiteral("profiles"), removed, QStringLiteral("missing"));
    row(QStringLiteral("profiles"), QJsonValue::Null, QStringLiteral("expected an array"));
    row(QStringLiteral("schemaVersion"), 1.5, QStringLiteral("expected an integer"));
    row(QStringLiteral("schemaVersion"), QStringLiteral("4"),
        QStringLiteral("expected an integer"));
    // 1e10 has no fractional part, so it passes the integer check and fails the version range
    // check instead. It is echoed as digits, not in exponent form.
    row(QStringLiteral("schemaVersion"), 1e10,
        QStringLiteral("10000000000 is not a schema version"));
    // An empty string has the right type but still fails UUID parsing.
    row(QStringLiteral("activeProfileID"), QString(), QStringLiteral("\"\" is not a UUID"));
    row(QStringLiteral("lastAppliedSignature"), 7, QStringLiteral("expected a string"));
    row(QStringLiteral("displayRules[0].profileID"), removed, QStringLiteral("missing"));
    row(QStringLiteral("displayRules[0].setName"), removed, QStringLiteral("missing"));
    row(QStringLiteral("alwaysKeepOpen[0].name"), removed, QStringLiteral("missing"));
    row(QStringLiteral("alwaysKeepOpen"), QStringLiteral("Finder"),
        QStringLiteral("expected an array"));
}

// The error must be exactly the path, a colon and a space, then the row's message, so the decoder
// has to track the full path of every member it reads.
void TestLibraryJson::unreadable() {
    QFETCH(QString, path);
    QFETCH(QJsonValue, value);
    QFETCH(QString, error);

    // The unchanged fixture reads; one bad member anywhere makes the whole document unreadable.
    QVERIFY(LibraryCodec::decodeLibrary(fixture(QStringLiteral("library.json")), nullptr));
    QString actual;
    QVERIFY(!LibraryCodec::decodeLibrary(fixtureWithMember(path, value), &actual));
    QCOMPARE(actual, path + QStringLiteral(": ") + error);
}

void TestLibraryJson::notAnObject_data() {
    QTest::addColumn<QByteArray>("json");
    // None of these is a JSON document with an object at its root. Each must fail with some
    // message, and decodeProfile must reject each too.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("truncated") << QByteArray(R"({"profiles": [)");
    QTest::newRow("array") << QByteArray("[]");
    QTest::newRow("trailing garbage") << QByteArray(R"({"profiles": []} x)");
}

void TestLibraryJson::notAnObject() {
    QFETCH(QByteArray, json);
    QString error;
    // The flag starts true, so the test shows the decoder writes false on failure instead of
    // leaving the flag as it was.
    bool canonical = true;
    QVERIFY(!LibraryCodec::decodeLibrary(json, &error, &canonical));
    QVERIFY(!error.isEmpty());
    QVERIFY(!canonical);
    QVERIFY(!LibraryCodec::decodeProfile(json, nullptr));
}

// Only yyyy-MM-ddTHH:mm:ss followed by Z or a ±HH:MM offset is readable. A fraction, missing
// seconds, a missing zone, a lower-case z, a space, a compact offset, a trailing newline,
// out-of-range fields and non-ASCII digits all fail.
void TestLibraryJson::parseDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected"); // invalid: unreadable

    const QDateTime none;
    QTest::newRow("Z") << QStringLiteral("2024-02-29T12:34:56Z") << utc(2024, 2, 29, 12, 34, 56);
    // A positive offset is subtracted to reach UTC: 01:30 at +02:00 is 23:30 on the previous day,
    // across a year boundary.
    QTest::newRow("positive offset")
        << QStringLiteral("2024-01-01T01:30:00+02:00") << utc(2023, 12, 31, 23, 30, 0);
    // A negative offset is added: 20:00 at -05:30 becomes 01:30 on the next day.
    QTest::newRow("negative offset")
        << QStringLiteral("2024-01-01T20:00:00-05:30") << utc(2024, 1, 2, 1, 30, 0);
    QTest::newRow("zero offset") << QStringLiteral("2024-01-01T00:00:00+00:00")
                                 << utc(2024, 1, 1, 0, 0, 0);
    QTest::newRow("fraction") << QStringLiteral("2024-01-01T00:00:00.000Z") << none;
    QTest::newRow("no seconds") << QStringLiteral("2024-01-01T00:00Z") << none;
    QTest::newRow("no zone") << QStringLiteral("2024-01-01T00:00:00") << none;
    QTest::newRow("lower-case z") << QStringLiteral("2024-01-01T00:00:00z") << none;
    QTest::newRow("space for T") << QStringLiteral("2024-01-01 00:00:00Z") << none;
    QTest::newRow("compact offset") << QStringLiteral("2024-01-01T00:00:00+0200") << none;
    QTest::newRow("trailing newline") << QStringLiteral("2024-01-01T00:00:00Z\n") << none;
    QTest::newRow("month 13") << QStringLiteral("2024-13-01T00:00:00Z") << none;
    // 2023 is not a leap year, so 29 February is refused. Hour 24 and offset minute 60 are out of
    // range.
    QTest::newRow("not a leap year") << QStringLiteral("2023-02-29T00:00:00Z") << none;
    QTest::newRow("hour 24") << QStringLiteral("2024-01-01T24:00:00Z") << none;
    QTest::newRow("offset minutes 60") << QStringLiteral("2024-01-01T00:00:00+01:60") << none;
    QTest::newRow("other digits") << QString::fromUtf8("٢٠٢٤-01-01T00:00:00Z") << none;
}

void TestLibraryJson::parseDate() {
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    const std::optional<QDateTime> parsed = LibraryCodec::parseDate(text);
    if (!expected.isValid()) {
        QVERIFY(!parsed);
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(*parsed, expected);
    QCOMPARE(parsed->timeSpec(), Qt::UTC);
}

void TestLibraryJson::formatDate() {
    // Each field is zero-padded to a fixed width: month 2, day 9 and 08:07:06 are written as 02,
    // 09 and 08:07:06.
    QCOMPARE(LibraryCodec::formatDate(utc(2024, 2, 9, 8, 7, 6)),
             QStringLiteral("2024-02-09T08:07:06Z"));
    // Another zone is written as the same instant in UTC; milliseconds are dropped.
    const QDateTime berlin(QDate(2024, 7, 1), QTime(14, 0, 0, 250), Qt::OffsetFromUTC, 2 * 3600);
    QCOMPARE(LibraryCodec::formatDate(berlin), QStringLiteral("2024-07-01T12:00:00Z"));
}

// Only the 36-character hyphenated form is readable, in either case. Braces, missing hyphens, a
// short string, a non-hex digit and leading space all fail.
void TestLibraryJson::parseUuid_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("readable");
    QTest::newRow("upper") << QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301") << true;
    QTest::newRow("lower") << QStringLiteral("3f2504e0-4f89-11d3-9a0c-0305e82c3301") << true;
    QTest::newRow("braces") << QStringLiteral("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}") << false;
    QTest::newRow("no hyphens") << QStringLiteral("3F2504E04F8911D39A0C0305E82C3301") << false;
    QTest::newRow("short") << QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C330") << false;
    QTest::newRow("not hex") << QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C330G") << false;
    QTest::newRow("padded") << QStringLiteral(" 3F2504E0-4F89-11D3-9A0C-0305E82C3301") << false;
}

void TestLibraryJson::parseUuid() {
    QFETCH(QString, text);
    QFETCH(bool, readable);
    const std::optional<QUuid> id = LibraryCodec::parseUuid(text);
    QCOMPARE(id.has_value(), readable);
    if (readable) {
        // Both cases read to the same id, and formatUuid writes it in upper case. That is why a
        // lower-case id is not canonical.
        QCOMPARE(*id, uuid("3f2504e0-4f89-11d3-9a0c-0305e82c3301"));
        QCOMPARE(LibraryCodec::formatUuid(*id),
                 QStringLiteral("3F2504E0-4F89-11D3-9A0C-0305E82C3301"));
    }
}

// Every row decodes successfully and records whether it is exactly what encode would write.
// Untouched encoder output is canonical. Every other row changes the bytes in one way, whether or
// not the decoded values change.
void TestLibraryJson::canonical_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("canonical");

    const QByteArray written = LibraryCodec::encode(fullLibrary());
    DockLibrary bare;
    bare.profiles = {fullLibrary().profiles.at(1)};
    const auto lastMemberFirst = [](const QByteArray &json) {
        // The root's last member moved to the front: the same members in another order.
        const QByteArray last = ",\n    \"schemaVersion\": 4\n}\n";
        // Offset 2 is just past "{\n". The pattern removed includes the preceding comma, so the
        // old second-to-last member becomes last with no trailing comma.
        QByteArray moved = replaced(json, last, "\n}\n");
        return moved.insert(2, "    \"schemaVersion\": 4,\n");
    };

    QTest::newRow("written") << written << true;
    QTest::newRow("written, bare") << LibraryCodec::encode(bare) << true;
    // An unknown member is skipped when reading, so encoding cannot write it back.
    QTest::newRow("unknown member")
        << withMemberIn(written, QStringLiteral("profiles[0].items[0].badge"), 3) << false;
    // null reads as absent and absent members are left out when writing, so the member disappears
    // on re-encoding.
    QTest::newRow("null optional member")
        << withMemberIn(written, QStringLiteral("profiles[1].quitOthersOnSwitch"), QJsonValue::Null)
        << false;
    QTest::newRow("null root member")
        << withMemberIn(written, QStringLiteral("focusRestoreProfileID"), QJsonValue::Null)
        << false;
    QTest::newRow("lower-case UUID")
        << withMemberIn(written, QStringLiteral("profiles[0].items[1].id"),
                        QStringLiteral("9d6a4c3b-2e5f-4a7b-8c9d-1e2f3a4b5c6d"))
        << false;
    QTest::newRow("date with offset")
        << withMemberIn(written, QStringLiteral("profiles[0].createdAt"),
                        QStringLiteral("2023-12-31T23:59:59+00:00"))
        << false;
    QTest::newRow("no schemaVersion")
        << withMemberIn(written, QStringLiteral("schemaVersion"), QJsonValue::Undefined) << false;
    // 9007199254740993 cannot be held exactly in a double, so the value read is rounded and
    // writing it back gives other digits.
    QTest::newRow("integer past double precision")
        << withMemberIn(written, QStringLiteral("profiles[0].appearance.tileSize"),
                        qint64(9007199254740993))
        << false;
    // Layout alone decides these rows: compact output, tabs or a missing final newline make a
    // document non-canonical even when it reads the same.
    QTest::newRow("compact") << QJsonDocument::fromJson(written).toJson(QJsonDocument::Compact)
                             << false;
    QTest::newRow("tab indents") << QByteArray(written).replace("    ", "\t") << false;
    QTest::newRow("no final newline") << written.chopped(1) << false;
    QTest::newRow("members in another order") << lastMemberFirst(written) << false;
    // These keep the same value but spell it differently. They need raw text edits because
    // reparsing through QJsonDocument would write the usual form again.
    QTest::newRow("64.0 for 64") << replaced(written, "\"largeSize\": 64,", "\"largeSize\": 64.0,")
                                 << false;
    QTest::newRow("escaped slash")
        << replaced(written, "\"/Users/me/Downloads\"", "\"\\/Users\\/me\\/Downloads\"") << false;
    // The pattern matches only where a name member is exactly Home. The duplicate line is inserted
    // right after it with matching indentation.
    QTest::newRow("duplicate member")
        << replaced(written, "\"name\": \"Home\",",
                    "\"name\": \"Home\",\n            \"name\": \"Home\",")
        << false;
    QTest::newRow("lenient forms") << fixture(QStringLiteral("library.json")) << false;
}

void TestLibraryJson::canonical() {
    QFETCH(QByteArray, json);
    QFETCH(bool, canonical);
    // actual starts as the opposite of the expected flag, so the test fails if decodeLibrary never
    // writes it.
    bool actual = !canonical;
    QString error;
    const std::optional<DockLibrary> library = LibraryCodec::decodeLibrary(json, &error, &actual);
    QVERIFY2(library, qPrintable(error));
    QCOMPARE(actual, canonical);
    // The flag promises that encoding gives back the very bytes read, and only then.
    QCOMPARE(LibraryCodec::encode(*library) == json, canonical);
}

MOORVANE_TEST_GUILESS_MAIN(TestLibraryJson)
#include "tst_library_json.moc"
