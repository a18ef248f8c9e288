/*
 * Exercises PlistValue, which owns a property-list tree, and PlistNode, the view that node()
 * returns for walking that tree. Values are built with the static constructors, setMember and
 * append, and written with toBinary or toXml. They are read back through fromBytes, which accepts
 * either format and gives a null value for input it refuses. Real dock fixtures, along with
 * truncated, corrupted, deeply nested and NUL-holding input, check that reading stays bounded and
 * never crashes. The other tests pin down typed reads, dictionary editing, deep equality, copy and
 * move independence, chains of null views and date precision.
 */
#include "plist/PlistNesting.h"
#include "plist/PlistValue.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTest>
#include <limits>

using moorvane::PlistNode;
using moorvane::PlistValue;

// Registers PlistValue with Qt's meta-type system, so it can be a QTest data column and be fetched
// with QFETCH.
Q_DECLARE_METATYPE(moorvane::PlistValue)

namespace {

// Reads from the folder named by the build macro; qFatal ends the whole run, since every row using
// the fixture would otherwise test empty bytes.
QByteArray readFixture(const QString &name) {
    QFile file(QStringLiteral(MOORVANE_REAL_DOCKS "/") + name);
    if (!file.open(QIODevice::ReadOnly)) {
        qFatal("missing fixture");
    }
    return file.readAll();
}

// Places the value under key "v" of a fresh dictionary, so each scalar is written as a member and
// read back with member("v").
PlistValue wrapped(const PlistValue &value) {
    PlistValue dictionary = PlistValue::dictionary();
    dictionary.setMember(QStringLiteral("v"), value);
    return dictionary;
}

// Appends the low width bytes of value, most significant first: 13 with width 4 gives 00 00 00 0D.
void appendBigEndian(QByteArray &bytes, quint64 value, int width) {
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) {
        bytes.append(char((value >> shift) & 0xFF));
    }
}

// A binary list of `levels` arrays, each holding the next one `fan` times (the same object,
// as a binary list may share it); the last array is empty. With `loop`, the last holds the
// first instead.
QByteArray binaryChain(int levels, int fan, bool loop = false) {
    // Objects follow the 8-byte header. With levels 2 and fan 1, the first array sits at offset 8
    // (a marker plus one 4-byte reference, 5 bytes). The second sits at 13 as a lone empty marker,
    // and the offset table starts at 14.
    QByteArray bytes("bplist00");
    QByteArray offsets;
    for (int i = 0; i < levels; ++i) {
        // Each object's offset is recorded just before it is written, so entry i of the table
        // points at object i.
        appendBigEndian(offsets, quint64(bytes.size()), 4);
        const bool last = i == levels - 1;
        if (last && !loop) {
            bytes.append(char(0xA0));
            continue;
        }
        // The count goes into the marker's low four bits, so fan must stay small (1 or 2 here) to
        // leave the high bits intact.
        bytes.append(char(0xA0 | fan));
        for (int k = 0; k < fan; ++k) {
            // Each reference names the next object; in the last array of a loop it names object 0,
            // so binaryChain(1, 1, true) is an array holding itself.
            appendBigEndian(bytes, last ? 0 : quint64(i + 1), 4);
        }
    }
    const quint64 table = quint64(bytes.size());
    bytes += offsets;
    // The trailer is 32 bytes: six unused, the two sizes, then object count, top object and table
    // offset at 8 bytes each, which is why hostileBytesReadAsNull strips exactly 32 to remove it.
    bytes += QByteArray(6, '\0');
    bytes.append(char(4)); // offset size
    bytes.append(char(4)); // reference size
    appendBigEndian(bytes, quint64(levels), 8);
    appendBigEndian(bytes, 0, 8); // the top object
    appendBigEndian(bytes, table, 8);
    return bytes;
}

// xmlNested(2, x) gives <array><array>x</array></array> inside the plist element.
QByteArray xmlNested(int levels, const QByteArray &inside = {}) {
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">") +
           QByteArray("<array>").repeated(levels) + inside +
           QByteArray("</array>").repeated(levels) + "</plist>\n";
}

// Builds the moment in UTC, so comparisons do not depend on the local time zone.
QDateTime utc(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms), Qt::UTC);
}

} // namespace

class TestPlistValue : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void valuesSurviveBothFormats_data();
    void valuesSurviveBothFormats();
    void negativeIntegerOfARealFileSurvives();
    void realFilesSurviveBothFormats_data();
    void realFilesSurviveBothFormats();
    void hostileBytesReadAsNull_data();
    void hostileBytesReadAsNull();
    void corruptedFilesNeverCrash();
    void nestingAndSharingAreBounded_data();
    void nestingAndSharingAreBounded();
    void xmlStringsEndAtANulByte_data();
    void xmlStringsEndAtANulByte();
    void typedReadsFollowTheStoredType_data();
    void typedReadsFollowTheStoredType();
    void dictionaryEditingKeepsPositions();
    void equalityIsDeep();
    void copiesAreIndependent();
    void nullViewsChain();
    void datesKeepTheirMoment();
};

void TestPlistValue::valuesSurviveBothFormats_data() {
    QTest::addColumn<PlistValue>("value");
    QTest::addColumn<bool>("exactInXml"); // XML dates carry whole seconds only

    PlistValue nested = PlistValue::dictionary();
    nested.setMember(QStringLiteral("list"),
                     PlistValue::array({PlistValue::integer(1), PlistValue::real(1.5),
                                        PlistValue::string(QStringLiteral("x"))}));
    nested.setMember(QStringLiteral("empty"), PlistValue::dictionary());

    // The 64-bit extremes check that neither format loses width or sign.
    QTest::newRow("integer -1") << PlistValue::integer(-1) << true;
    QTest::newRow("integer min") << PlistValue::integer(std::numeric_limits<qint64>::min()) << true;
    QTest::newRow("integer max") << PlistValue::integer(std::numeric_limits<qint64>::max()) << true;
    QTest::newRow("integer 41") << PlistValue::integer(41) << true;
    QTest::newRow("real 41.0") << PlistValue::real(41.0) << true;
    QTest::newRow("real -2.5") << PlistValue::real(-2.5) << true;
    QTest::newRow("real 0.1") << PlistValue::real(0.1) << true;
    // Marked exact in XML, so the written text must keep enough digits for the value to compare
    // equal after reading.
    QTest::newRow("real time stamp") << PlistValue::real(700252429.458959) << true;
    QTest::newRow("true") << PlistValue::boolean(true) << true;
    QTest::newRow("false") << PlistValue::boolean(false) << true;
    QTest::newRow("empty string") << PlistValue::string(QString()) << true;
    QTest::newRow("unicode string")
        << PlistValue::string(QString::fromUtf8("R\xC3\xA9glages Syst\xC3\xA8me \xF0\x9F\x9A\x80"))
        << true;
    QTest::newRow("markup string") << PlistValue::string(QStringLiteral("<a & b>")) << true;
    // The literal is split so \x10 does not swallow the "b" as another hex digit, and the explicit
    // length of 8 keeps both NUL bytes.
    QTest::newRow("data") << PlistValue::data(QByteArray("\x00\xFF\x10"
                                                         "book\x00",
                                                         8))
                          << true;
    QTest::newRow("empty data") << PlistValue::data(QByteArray()) << true;
    QTest::newRow("date") << PlistValue::date(utc(2023, 5, 17, 8, 30, 12)) << true;
    // Binary keeps milliseconds and is compared exactly; XML drops them, so only the type is
    // compared there.
    QTest::newRow("date with milliseconds")
        << PlistValue::date(utc(2023, 5, 17, 8, 30, 12, 345)) << false;
    QTest::newRow("date before 2001")
        << PlistValue::date(utc(1999, 12, 31, 23, 59, 59, 250)) << false;
    QTest::newRow("nested") << nested << true;
}

void TestPlistValue::valuesSurviveBothFormats() {
    QFETCH(PlistValue, value);
    QFETCH(bool, exactInXml);
    QVERIFY(!value.isNull());
    const PlistValue original = wrapped(value);

    // Binary is checked three ways: equal values, the member's type kept (real 41.0 does not come
    // back as an integer), and writing again giving the same bytes.
    const PlistValue fromBinary = PlistValue::fromBytes(original.toBinary());
    QVERIFY(fromBinary == original);
    QCOMPARE(fromBinary.node().member(QStringLiteral("v")).type(), value.type());
    QCOMPARE(fromBinary.toBinary(), original.toBinary());

    const PlistValue fromXml = PlistValue::fromBytes(original.toXml());
    QCOMPARE(fromXml.node().member(QStringLiteral("v")).type(), value.type());
    if (exactInXml) {
        QVERIFY(fromXml == original);
    }
}

void TestPlistValue::negativeIntegerOfARealFileSurvives() {
    // Real Docks store "preferreditemsize" -1 on folder tiles.
    const auto preferredSize = [](const PlistValue &dock) {
        return dock.node()
            .member(QStringLiteral("persistent-others"))
            .at(0)
            .member(QStringLiteral("tile-data"))
            .member(QStringLiteral("preferreditemsize"));
    };
    const PlistValue dock = PlistValue::fromBytes(readFixture(QStringLiteral("mac-dock-2.plist")));
    // The fixture stores -1, so this checks that a stored negative integer reads back signed.
    QCOMPARE(preferredSize(dock).toInteger(), std::optional<qint64>(-1));

    for (const QByteArray &bytes : {dock.toBinary(), dock.toXml()}) {
        const PlistValue again = PlistValue::fromBytes(bytes);
        // Both writers must keep it an integer, and toReal still reads it as -1.0.
        QCOMPARE(preferredSize(again).type(), PlistNode::Type::integer);
        QCOMPARE(preferredSize(again).toInteger(), std::optional<qint64>(-1));
        QCOMPARE(preferredSize(again).toReal(), std::optional<double>(-1.0));
    }
}

void TestPlistValue::realFilesSurviveBothFormats_data() {
    QTest::addColumn<QString>("name");
    for (int i = 1; i <= 5; ++i) {
        const QString name = QStringLiteral("mac-dock-%1.plist").arg(i);
        // Each fixture becomes its own row, named by its file.
        QTest::newRow(qPrintable(name)) << name;
    }
}

void TestPlistValue::realFilesSurviveBothFormats() {
    QFETCH(QString, name);
    const PlistValue dock = PlistValue::fromBytes(readFixture(name));
    QCOMPARE(dock.type(), PlistNode::Type::dictionary);
    // A top-level dictionary with at least one "persistent-apps" element shows the fixture really
    // parsed before any round trip is compared.
    QVERIFY(dock.node().member(QStringLiteral("persistent-apps")).size() > 0);

    const PlistValue fromBinary = PlistValue::fromBytes(dock.toBinary());
    QVERIFY(fromBinary == dock);
    // Key order is compared separately because dictionary equality ignores order, as
    // equalityIsDeep shows.
    QCOMPARE(fromBinary.node().keys(), dock.node().keys());
    QVERIFY(PlistValue::fromBytes(dock.toXml()) == dock);
}

void TestPlistValue::hostileBytesReadAsNull_data() {
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray binary = readFixture(QStringLiteral("mac-dock-2.plist"));
    const QByteArray xml = readFixture(QStringLiteral("mac-dock-1.plist"));
    // Cutting the length of the closing tags leaves the top dictionary unclosed.
    const qsizetype xmlTail = qsizetype(qstrlen("</dict>\n</plist>\n"));

    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("not a property list");
    QTest::newRow("binary magic only") << QByteArray("bplist00");
    QTest::newRow("binary magic and zeros") << QByteArray("bplist00") + QByteArray(64, '\0');
    QTest::newRow("binary cut at 9") << binary.left(9);
    QTest::newRow("binary cut at 100") << binary.left(100);
    QTest::newRow("binary cut in half") << binary.left(binary.size() / 2);
    // Removing the 32-byte trailer leaves nothing to locate the offset table.
    QTest::newRow("binary without trailer") << binary.left(binary.size() - 32);
    QTest::newRow("binary without last byte") << binary.left(binary.size() - 1);
    QTest::newRow("xml cut at 60") << xml.left(60);
    QTest::newRow("xml cut in half") << xml.left(xml.size() / 2);
    QTest::newRow("xml dictionary not closed") << xml.left(xml.size() - xmlTail);
}

void TestPlistValue::hostileBytesReadAsNull() {
    QFETCH(QByteArray, bytes);
    const PlistValue value = PlistValue::fromBytes(bytes);
    QVERIFY(value.isNull());
    // A null value writes no bytes in either format.
    QVERIFY(value.toBinary().isEmpty());
    QVERIFY(value.toXml().isEmpty());
}

void TestPlistValue::nestingAndSharingAreBounded_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("read");
    const int limit = moorvane::PlistNesting::maximumDepth;

    QTest::newRow("binary at the depth limit") << binaryChain(limit, 1) << true;
    QTest::newRow("binary one level deeper") << binaryChain(limit + 1, 1) << false;
    // libplist's own reader overflows the stack on this one.
    QTest::newRow("binary 100,000 levels") << binaryChain(100'000, 1) << false;
    // Loops are refused rather than followed, while shared subtrees are read as long as their
    // expanded size stays bounded.
    QTest::newRow("binary array holding itself") << binaryChain(1, 1, true) << false;
    QTest::newRow("binary loop through 50 arrays") << binaryChain(50, 1, true) << false;
    // 2^60 nodes once each reference is read again: libplist would never finish.
    QTest::newRow("binary 60 arrays each holding the next twice") << binaryChain(60, 2) << false;
    // Six levels expand to 1+2+4+8+16+32 = 63 arrays, small enough to be read.
    QTest::newRow("binary 6 arrays each holding the next twice") << binaryChain(6, 2) << true;
    QTest::newRow("xml at the depth limit") << xmlNested(limit) << true;
    QTest::newRow("xml one level deeper") << xmlNested(limit + 1) << false;
    // libplist reads it, then overflows the stack copying or freeing the tree.
    QTest::newRow("xml 100,000 levels") << xmlNested(100'000) << false;
    QTest::newRow("xml 100,000 levels, not well-formed")
        << xmlNested(100'000, "<string>&</string>") << false;
    // 5,000 sibling arrays only two levels deep are read, so the limit counts depth, not the
    // number of arrays.
    QTest::newRow("xml with many arrays side by side")
        << xmlNested(1, QByteArray("<array><string>x</string></array>").repeated(5'000)) << true;
}

void TestPlistValue::nestingAndSharingAreBounded() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, read);
    // Starting at true checks that fromBytes clears the flag when it reads the input, not only
    // that it sets the flag when refusing.
    bool refused = true;
    const PlistValue value = PlistValue::fromBytes(bytes, &refused);
    QCOMPARE(refused, !read);
    QCOMPARE(value.isNull(), !read);
    if (read) {
        QCOMPARE(value.type(), PlistNode::Type::array);
        // Whatever is read must also survive a binary round trip unchanged.
        QCOMPARE(PlistValue::fromBytes(value.toBinary()), value);
    }
}

void TestPlistValue::corruptedFilesNeverCrash() {
    // Whatever a damaged file parses to must be safe to walk and to write again.
    QRandomGenerator random(20240611);
    for (const QString &name :
         {QStringLiteral("mac-dock-1.plist"), QStringLiteral("mac-dock-4.plist")}) {
        const QByteArray original = readFixture(name);
        for (int round = 0; round < 300; ++round) {
            QByteArray bytes = original;
            // bounded(4) gives 0 to 3, so each round overwrites 1 to 4 bytes at random positions
            // with random values.
            const int flips = 1 + random.bounded(4);
            for (int flip = 0; flip < flips; ++flip) {
                bytes[random.bounded(bytes.size())] = char(random.bounded(256));
            }
            const PlistValue value = PlistValue::fromBytes(bytes);
            // The walk and rewrite work on whatever came back, a null value included; there is no
            // assertion, so passing means nothing crashed.
            const PlistNode apps = value.node().member(QStringLiteral("persistent-apps"));
            for (qsizetype i = 0; i < apps.size(); ++i) {
                (void)apps.at(i).member(QStringLiteral("tile-data")).keys();
            }
            (void)PlistValue::fromBytes(value.toBinary());
        }
    }
}

void TestPlistValue::xmlStringsEndAtANulByte_data() {
    QTest::addColumn<QByteArray>("written");
    QTest::addColumn<QString>("read");

    // The string ends at the first NUL: "Plan\0.pdf" reads as "Plan".
    QTest::newRow("one NUL") << QByteArray("Plan\0.pdf", 9) << QStringLiteral("Plan");
    // libplist keeps a copy cut at the NUL but the length as written: the read must not run
    // past the copy into whatever follows it.
    QTest::newRow("many NULs") << QByteArray("file:///Plan") + QByteArray(40, '\0') +
                                      QByteArray(".pdf")
                               << QStringLiteral("file:///Plan");
    // A leading NUL reads as an empty string.
    QTest::newRow("NUL first") << QByteArray("\0tail", 5) << QString();
}

void TestPlistValue::xmlStringsEndAtANulByte() {
    QFETCH(QByteArray, written);
    QFETCH(QString, read);
    const QByteArray xml = QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                      "<plist version=\"1.0\"><dict><key>url</key><string>") +
                           written + QByteArray("</string></dict></plist>\n");
    const PlistValue value = PlistValue::fromBytes(xml);
    const PlistNode url = value.node().member(QStringLiteral("url"));
    QCOMPARE(url.toString(), std::optional<QString>(read));
    // Two independent reads of the same bytes must compare equal.
    QVERIFY(url == PlistValue::fromBytes(xml).node().member(QStringLiteral("url")));
}

void TestPlistValue::typedReadsFollowTheStoredType_data() {
    QTest::addColumn<PlistValue>("value");
    QTest::addColumn<QVariant>("string");
    QTest::addColumn<QVariant>("integer");
    QTest::addColumn<QVariant>("real");
    QTest::addColumn<QVariant>("boolean");
    // An invalid QVariant marks a typed read that must return nothing.
    const QVariant none;

    // The rows show the conversions. Integers read as reals and as booleans, with nonzero meaning
    // true, and reals read as booleans but not integers. Strings never read as numbers, and
    // booleans read only as booleans.
    QTest::newRow("string") << PlistValue::string(QStringLiteral("48"))
                            << QVariant(QStringLiteral("48")) << none << none << none;
    QTest::newRow("integer 0") << PlistValue::integer(0) << none << QVariant(qint64(0))
                               << QVariant(0.0) << QVariant(false);
    QTest::newRow("integer -1") << PlistValue::integer(-1) << none << QVariant(qint64(-1))
                                << QVariant(-1.0) << QVariant(true);
    QTest::newRow("real 41") << PlistValue::real(41.0) << none << none << QVariant(41.0)
                             << QVariant(true);
    QTest::newRow("real 0") << PlistValue::real(0.0) << none << none << QVariant(0.0)
                            << QVariant(false);
    QTest::newRow("true") << PlistValue::boolean(true) << none << none << none << QVariant(true);
    QTest::newRow("data") << PlistValue::data("1") << none << none << none << none;
    QTest::newRow("array") << PlistValue::array({PlistValue::integer(1)}) << none << none << none
                           << none;
    // A null value answers nothing to every typed read.
    QTest::newRow("null") << PlistValue() << none << none << none << none;
}

void TestPlistValue::typedReadsFollowTheStoredType() {
    QFETCH(PlistValue, value);
    QFETCH(QVariant, string);
    QFETCH(QVariant, integer);
    QFETCH(QVariant, real);
    QFETCH(QVariant, boolean);
    const PlistNode node = value.node();

    // Presence is compared first, so the dereferences below run only when a value is both expected
    // and present.
    QCOMPARE(node.toString().has_value(), string.isValid());
    QCOMPARE(node.toInteger().has_value(), integer.isValid());
    QCOMPARE(node.toReal().has_value(), real.isValid());
    QCOMPARE(node.toBool().has_value(), boolean.isValid());
    if (string.isValid()) {
        QCOMPARE(*node.toString(), string.toString());
    }
    if (integer.isValid()) {
        QCOMPARE(*node.toInteger(), integer.toLongLong());
    }
    if (real.isValid()) {
        QCOMPARE(*node.toReal(), real.toDouble());
    }
    if (boolean.isValid()) {
        QCOMPARE(*node.toBool(), boolean.toBool());
    }
}

void TestPlistValue::dictionaryEditingKeepsPositions() {
    PlistValue dictionary = PlistValue::dictionary();
    for (const char *key : {"a", "b", "c"}) {
        dictionary.setMember(QString::fromLatin1(key), PlistValue::integer(1));
    }
    // Replacing "b" keeps it second; the new key "d" goes to the end.
    dictionary.setMember(QStringLiteral("b"), PlistValue::string(QStringLiteral("new")));
    dictionary.setMember(QStringLiteral("d"), PlistValue::boolean(true));
    QCOMPARE(dictionary.node().keys(), (QStringList{QStringLiteral("a"), QStringLiteral("b"),
                                                    QStringLiteral("c"), QStringLiteral("d")}));
    QCOMPARE(dictionary.node().member(QStringLiteral("b")).toString(),
             std::optional<QString>(QStringLiteral("new")));

    // Setting a null member removes the key, as removeMember does; removing a missing key changes
    // nothing.
    dictionary.setMember(QStringLiteral("a"), PlistValue());
    dictionary.removeMember(QStringLiteral("c"));
    dictionary.removeMember(QStringLiteral("never there"));
    QCOMPARE(dictionary.node().keys(), (QStringList{QStringLiteral("b"), QStringLiteral("d")}));
    QCOMPARE(dictionary.node().size(), 2);

    // Members of other types cannot be set; arrays grow by appending.
    PlistValue array = PlistValue::array();
    // On an array setMember changes nothing, and appending a null value is ignored, so only 7 is
    // stored.
    array.setMember(QStringLiteral("x"), PlistValue::integer(1));
    array.append(PlistValue::integer(7));
    array.append(PlistValue());
    QCOMPARE(array.node().size(), 1);
    QCOMPARE(array.node().at(0).toInteger(), std::optional<qint64>(7));
    QVERIFY(array.node().at(1).isNull());
    // Indexes out of range, negative ones included, give a null node.
    QVERIFY(array.node().at(-1).isNull());
}

void TestPlistValue::equalityIsDeep() {
    PlistValue first = PlistValue::dictionary();
    first.setMember(QStringLiteral("x"), PlistValue::integer(1));
    first.setMember(QStringLiteral("y"), PlistValue::array({PlistValue::data("ab")}));
    PlistValue second = PlistValue::dictionary();
    second.setMember(QStringLiteral("y"), PlistValue::array({PlistValue::data("ab")}));
    second.setMember(QStringLiteral("x"), PlistValue::integer(1));
    // Dictionaries compare equal whatever order their keys were set in.
    QVERIFY(first == second);

    second.setMember(QStringLiteral("y"), PlistValue::array({PlistValue::data("ac")}));
    QVERIFY(!(first == second));
    second.setMember(QStringLiteral("y"), PlistValue::array({PlistValue::data("ab")}));
    // Integer 1 and real 1.0 differ, so types take part in equality.
    second.setMember(QStringLiteral("x"), PlistValue::real(1.0));
    QVERIFY(!(first == second));
    second.setMember(QStringLiteral("x"), PlistValue::integer(1));
    second.setMember(QStringLiteral("z"), PlistValue::integer(1));
    QVERIFY(!(first == second));

    const PlistValue ab = PlistValue::array({PlistValue::integer(1), PlistValue::integer(2)});
    const PlistValue ba = PlistValue::array({PlistValue::integer(2), PlistValue::integer(1)});
    // Arrays compare element by element, in order.
    QVERIFY(!(ab == ba));
    QVERIFY(PlistValue() == PlistValue());
    QVERIFY(!(PlistValue() == PlistValue::dictionary()));
    // Dates one millisecond apart differ, so equality keeps milliseconds.
    QVERIFY(!(PlistValue::date(utc(2020, 1, 1, 0, 0, 0, 1)) ==
              PlistValue::date(utc(2020, 1, 1, 0, 0, 0, 2))));
}

void TestPlistValue::copiesAreIndependent() {
    PlistValue original = PlistValue::dictionary();
    original.setMember(QStringLiteral("inner"), PlistValue::dictionary());
    // snapshot holds the state that every later edit must leave untouched.
    const PlistValue snapshot = original;

    PlistValue copied(original);
    PlistValue assigned;
    assigned = original;
    // copy() turns the view into a value of its own, so editing it leaves the original's inner
    // dictionary empty.
    PlistValue inner = original.node().member(QStringLiteral("inner")).copy();
    copied.setMember(QStringLiteral("a"), PlistValue::integer(1));
    assigned.setMember(QStringLiteral("b"), PlistValue::integer(2));
    inner.setMember(QStringLiteral("c"), PlistValue::integer(3));
    QVERIFY(original == snapshot);
    QCOMPARE(original.node().member(QStringLiteral("inner")).size(), 0);

    PlistValue moved(std::move(copied));
    QVERIFY(copied.isNull()); // NOLINT(bugprone-use-after-move): moved-from is null by contract
    QCOMPARE(moved.node().member(QStringLiteral("a")).toInteger(), std::optional<qint64>(1));
    // Move-assignment replaces assigned's own content, which is why its "b" is gone.
    assigned = std::move(moved);
    QCOMPARE(assigned.node().member(QStringLiteral("a")).toInteger(), std::optional<qint64>(1));
    QVERIFY(assigned.node().member(QStringLiteral("b")).isNull());
}

void TestPlistValue::nullViewsChain() {
    // Each step on a null view yields another null view, so a long chain needs no checks between
    // steps.
    const PlistNode missing =
        PlistValue().node().member(QStringLiteral("a")).at(3).member(QStringLiteral("b"));
    QVERIFY(missing.isNull());
    QCOMPARE(missing.type(), PlistNode::Type::none);
    QCOMPARE(missing.size(), 0);
    QVERIFY(missing.keys().isEmpty());
    QVERIFY(!missing.toString());
    // Copying a null view gives a null value.
    QVERIFY(missing.copy().isNull());

    // A scalar has no members or elements either.
    const PlistValue scalar = PlistValue::string(QStringLiteral("x"));
    QVERIFY(scalar.node().member(QStringLiteral("x")).isNull());
    QVERIFY(scalar.node().at(0).isNull());
    QCOMPARE(scalar.node().size(), 0);
}

void TestPlistValue::datesKeepTheirMoment() {
    // Moments on both sides of 2001, a leap day with 999 ms, and one in 2068 must keep their exact
    // milliseconds directly and through binary.
    for (const QDateTime &moment : {utc(2001, 1, 1, 0, 0, 0), utc(2024, 2, 29, 23, 59, 58, 999),
                                    utc(1990, 6, 1, 12, 0, 0, 500), utc(2068, 1, 1, 0, 0, 0)}) {
        const PlistValue date = PlistValue::date(moment);
        QCOMPARE(date.type(), PlistNode::Type::date);
        QCOMPARE(date.node().toDate(), std::optional<QDateTime>(moment));
        const PlistValue again = PlistValue::fromBytes(wrapped(date).toBinary());
        QCOMPARE(again.node().member(QStringLiteral("v")).toDate(),
                 std::optional<QDateTime>(moment));
    }
    // A date in 2100 and an invalid QDateTime both give a null value rather than a date.
    QVERIFY(PlistValue::date(utc(2100, 1, 1, 0, 0, 0)).isNull());
    QVERIFY(PlistValue::date(QDateTime()).isNull());
    // An integer has no date reading.
    QVERIFY(!PlistValue::integer(5).node().toDate());
}

MOORVANE_TEST_GUILESS_MAIN(TestPlistValue)
#include "tst_plist_value.moc"
