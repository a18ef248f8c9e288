/*
 * Checks Edid::parse against blocks built with the EdidBlock helpers. parse_data lays out one row
 * per case: the bytes, whether they should parse, and the vendor, model, serial and monitor name
 * expected. parse feeds each row to Edid::parse and compares field by field.
 * vendorIsThePackedPnpId pins the vendor number to the packed three-letter id.
 */
#include "platform/linux/desktop/Edid.h"
#include "support/EdidBlock.h"
#include "support/TestRegistry.h"

#include <QTest>

using moorvane::Edid;
using moorvane::testing::EdidBlock;

// Lets QTest::addColumn and QFETCH carry std::optional<QString>, which the name column needs to
// tell no name apart from a name.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A monitor as vendors ship them: numbers whose bytes all differ, so that a field read in the
// wrong byte order or at the wrong offset shows.
constexpr quint16 dellModel = 0xA112;
constexpr quint32 dellSerial = 0x4C355A30;

// Rows built here share vendor pnpId("DEL"), model 0xA112 (41234) and serial 0x4C355A30
// (1278564912), and differ only in the name payload; nullopt leaves the name descriptor out.
QByteArray dell(const std::optional<QByteArray> &namePayload) {
    return EdidBlock::make(EdidBlock::pnpId("DEL"), dellModel, dellSerial, namePayload);
}

// Takes the bytes by value, so the shared block stays intact, and leaves the checksum as it was;
// rows that want only the changed byte at fault pass the result through withChecksum.
QByteArray changed(QByteArray bytes, qsizetype index, char value) {
    bytes[index] = value;
    return bytes;
}

} // namespace

class TestEdid : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void vendorIsThePackedPnpId();
    void parse_data();
    void parse();
};

void TestEdid::vendorIsThePackedPnpId() {
    // The numbers macOS reports, so that rules stored there mean the same monitors here.
    QCOMPARE(EdidBlock::pnpId("DEL"), quint16{0x10AC});
    QCOMPARE(EdidBlock::pnpId("APP"), quint16{0x0610});
    // Edid::parse hands the vendor back as the same packed number, 4268 being 0x10AC, not as
    // letters.
    QCOMPARE(Edid::parse(dell(std::nullopt))->vendor(), 4268U);
}

void TestEdid::parse_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint32>("vendor");
    QTest::addColumn<quint32>("model");
    QTest::addColumn<quint32>("serial");
    QTest::addColumn<std::optional<QString>>("name");

    const std::optional<QString> noName;
    const auto name = [](const char *text) {
        return std::optional<QString>(QString::fromLatin1(text));
    };
    const QByteArray named = dell(EdidBlock::standardName("DELL U2720Q"));

    QTest::newRow("standard name")
        << named << true << 4268U << 41234U << 1278564912U << name("DELL U2720Q");
    // All-ones fields must come back whole, with no bits lost from the 16-bit fields or the 32-bit
    // serial; 0xFFFF is passed directly rather than through pnpId.
    QTest::newRow("highest numbers")
        << EdidBlock::make(0xFFFF, 0xFFFF, 0xFFFFFFFF, EdidBlock::standardName("X")) << true
        << 65535U << 65535U << 4294967295U << name("X");
    QTest::newRow("no serial") << EdidBlock::make(EdidBlock::pnpId("GSM"), 0x5B09, 0, std::nullopt)
                               << true << 7789U << 23305U << 0U << noName;
    QTest::newRow("thirteen letters, no line feed")
        << dell(QByteArray("ABCDEFGHIJKLM")) << true << 4268U << 41234U << 1278564912U
        << name("ABCDEFGHIJKLM");
    QTest::newRow("spaces before the line feed")
        << dell(QByteArray("LG HDR 4K  \n ")) << true << 4268U << 41234U << 1278564912U
        << name("LG HDR 4K");
    QTest::newRow("spaces inside kept") << dell(QByteArray(" S 27  A\n    ")) << true << 4268U
                                        << 41234U << 1278564912U << name(" S 27  A");
    QTest::newRow("text after the line feed ignored")
        << dell(QByteArray("PHL\nGARBAGE12")) << true << 4268U << 41234U << 1278564912U
        << name("PHL");
    // Seven letters and six zero bytes fill the thirteen-byte field, and the zeros must not show
    // up in the name.
    QTest::newRow("zero padding") << dell(QByteArray("ACME 24", 7) + QByteArray(6, '\0')) << true
                                  << 4268U << 41234U << 1278564912U << name("ACME 24");
    // A name left empty once the line feed and trailing spaces are gone gives no name, not an
    // empty string.
    QTest::newRow("blank name") << dell(QByteArray("\n            ")) << true << 4268U << 41234U
                                << 1278564912U << noName;
    QTest::newRow("spaces only") << dell(QByteArray(13, ' ')) << true << 4268U << 41234U
                                 << 1278564912U << noName;
    QTest::newRow("no name descriptor")
        << dell(std::nullopt) << true << 4268U << 41234U << 1278564912U << noName;
    // The lambda runs at once to build the row: it writes a 0xFC text descriptor into slot 0 of an
    // unnamed block, then recomputes the checksum because that write changed the bytes.
    QTest::newRow("name in the first descriptor") << [] {
        QByteArray block = dell(std::nullopt);
        EdidBlock::textDescriptor(block, 0, 0xFC, EdidBlock::standardName("FIRST"));
        return EdidBlock::withChecksum(block);
    }() << true << 4268U << 41234U << 1278564912U << name("FIRST");
    QTest::newRow("base and extension block")
        << named + EdidBlock::withChecksum(QByteArray(128, '\x02')) << true << 4268U << 41234U
        << 1278564912U << name("DELL U2720Q");
    // Only the first 128 bytes must add up; an extension whose sum is wrong still leaves the base
    // block's fields readable.
    QTest::newRow("extension that does not add up")
        << named + QByteArray(128, '\x7F') << true << 4268U << 41234U << 1278564912U
        << name("DELL U2720Q");

    QTest::newRow("empty") << QByteArray() << false << 0U << 0U << 0U << noName;
    QTest::newRow("127 bytes") << named.left(127) << false << 0U << 0U << 0U << noName;
    QTest::newRow("first header byte")
        << EdidBlock::withChecksum(changed(named, 0, '\xFF')) << false << 0U << 0U << 0U << noName;
    QTest::newRow("last header byte")
        << EdidBlock::withChecksum(changed(named, 7, '\x01')) << false << 0U << 0U << 0U << noName;
    // 128 zero bytes already sum to zero and pass a checksum test, so only the header check
    // rejects this row.
    QTest::newRow("all zero") << QByteArray(128, '\0') << false << 0U << 0U << 0U << noName;
    QTest::newRow("checksum off by one")
        << changed(named, 127, static_cast<char>(named.at(127) + 1)) << false << 0U << 0U << 0U
        << noName;
    QTest::newRow("changed byte, old checksum")
        << changed(named, 12, '\x00') << false << 0U << 0U << 0U << noName;
    // A bad first block fails the whole input even when a good block follows, so parse does not
    // look further for a base block.
    QTest::newRow("base block that does not add up, then a good one")
        << changed(named, 127, static_cast<char>(named.at(127) + 1)) + named << false << 0U << 0U
        << 0U << noName;
}

void TestEdid::parse() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, valid);
    QFETCH(quint32, vendor);
    QFETCH(quint32, model);
    QFETCH(quint32, serial);
    QFETCH(std::optional<QString>, name);

    const std::optional<Edid> edid = Edid::parse(bytes);
    QCOMPARE(edid.has_value(), valid);
    if (!edid)
        return;
    QCOMPARE(edid->vendor(), vendor);
    QCOMPARE(edid->model(), model);
    QCOMPARE(edid->serial(), serial);
    QCOMPARE(edid->monitorName(), name);
}

MOORVANE_TEST_APPLESS_MAIN(TestEdid)
#include "tst_edid.moc"
