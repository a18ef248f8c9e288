// Qt's key combinations against X's keysyms and modifier masks.

#include "platform/linux/desktop/X11KeyMapping.h"
#include "support/TestRegistry.h"

#include <QKeySequence>
#include <QTest>

using moorvane::X11KeyMapping;

namespace {

// Names for X's modifier bits. numLock and mod5 are written out by hand because the mapping offers
// no mask for them, and the tests use them only in cases where toQt must drop a bit or refuse the
// key.
constexpr uint shift = X11KeyMapping::shiftMask;
constexpr uint lock = X11KeyMapping::lockMask;
constexpr uint control = X11KeyMapping::controlMask;
constexpr uint alt = X11KeyMapping::mod1Mask;
constexpr uint numLock = 1U << 4; // Mod2
constexpr uint super = X11KeyMapping::mod4Mask;
constexpr uint mod5 = 1U << 7; // AltGr on many layouts

// Parses exactly one chord. Text giving zero chords or several yields Key_unknown, which
// mapsBothWays rejects before calling the mapping, so a mistyped row fails instead of testing
// nothing.
QKeyCombination chord(const QString &portable) {
    const QKeySequence sequence = QKeySequence::fromString(portable, QKeySequence::PortableText);
    return sequence.count() == 1 ? sequence[0] : QKeyCombination(Qt::Key_unknown);
}

// Builds the mapping's Key. The mask is narrowed to 16 bits, and every mask used here fits.
X11KeyMapping::Key x11Key(uint keysym, uint modifiers) {
    return {keysym, static_cast<quint16>(modifiers)};
}

} // namespace

class TestX11KeyMapping : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void mapsBothWays_data();
    void mapsBothWays();
    void readsKeysymsQtHasNoTwinFor_data();
    void readsKeysymsQtHasNoTwinFor();
    void refusesWhatXCannotGrab_data();
    void refusesWhatXCannotGrab();
    void refusesUnknownX11Keys_data();
    void refusesUnknownX11Keys();
    void onlyFunctionKeysStandAlone_data();
    void onlyFunctionKeysStandAlone();
};

// Each row must survive both directions: toX11 gives the keysym and mask, and toQt on that result
// must give the same combination back.
void TestX11KeyMapping::mapsBothWays_data() {
    QTest::addColumn<QString>("portable"); // as QKeySequence::PortableText writes it
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<uint>("modifiers");

    QTest::newRow("letter") << "Ctrl+Alt+K" << 0x6bU << (control | alt);
    QTest::newRow("first letter") << "Ctrl+A" << 0x61U << control;
    QTest::newRow("last letter") << "Meta+Shift+Z" << 0x7aU << (shift | super);
    QTest::newRow("digit") << "Ctrl+Alt+1" << 0x31U << (control | alt);
    QTest::newRow("zero") << "Alt+0" << 0x30U << alt;
    QTest::newRow("every modifier")
        << "Ctrl+Alt+Shift+Meta+9" << 0x39U << (control | alt | shift | super);
    QTest::newRow("F1") << "Ctrl+F1" << 0xffbeU << control;
    QTest::newRow("F12") << "F12" << 0xffc9U << 0U;
    QTest::newRow("F35") << "F35" << 0xffe0U << 0U;
    QTest::newRow("left") << "Ctrl+Left" << 0xff51U << control;
    QTest::newRow("up") << "Ctrl+Up" << 0xff52U << control;
    QTest::newRow("right") << "Ctrl+Right" << 0xff53U << control;
    QTest::newRow("down") << "Ctrl+Down" << 0xff54U << control;
    QTest::newRow("home") << "Ctrl+Home" << 0xff50U << control;
    QTest::newRow("end") << "Ctrl+End" << 0xff57U << control;
    QTest::newRow("page up") << "Ctrl+PgUp" << 0xff55U << control;
    QTest::newRow("page down") << "Ctrl+PgDown" << 0xff56U << control;
    QTest::newRow("insert") << "Ctrl+Ins" << 0xff63U << control;
    QTest::newRow("delete") << "Ctrl+Del" << 0xffffU << control;
    QTest::newRow("space") << "Ctrl+Space" << 0x20U << control;
    QTest::newRow("tab") << "Alt+Tab" << 0xff09U << alt;
    QTest::newRow("return") << "Ctrl+Return" << 0xff0dU << control;
    QTest::newRow("escape") << "Ctrl+Esc" << 0xff1bU << control;
    QTest::newRow("backspace") << "Ctrl+Backspace" << 0xff08U << control;
    QTest::newRow("minus") << "Ctrl+-" << 0x2dU << control;
    QTest::newRow("equal") << "Ctrl+=" << 0x3dU << control;
    QTest::newRow("left bracket") << "Ctrl+[" << 0x5bU << control;
    QTest::newRow("right bracket") << "Ctrl+]" << 0x5dU << control;
    QTest::newRow("backslash") << "Ctrl+\\" << 0x5cU << control;
    QTest::newRow("semicolon") << "Ctrl+;" << 0x3bU << control;
    QTest::newRow("apostrophe") << "Ctrl+'" << 0x27U << control;
    QTest::newRow("grave") << "Ctrl+`" << 0x60U << control;
    QTest::newRow("comma") << "Ctrl+," << 0x2cU << control;
    QTest::newRow("period") << "Ctrl+." << 0x2eU << control;
    QTest::newRow("slash") << "Ctrl+/" << 0x2fU << control;
    // Shift stays in the mask because the portable text names it, even though it also produces the
    // character.
    QTest::newRow("shifted punctuation") << "Ctrl+Shift+!" << 0x21U << (control | shift);
    // toX11 picks a single keysym for a letter. The upper-case rows of readsKeysymsQtHasNoTwinFor
    // check that the other case reads back to the same chord.
    QTest::newRow("accented letter") << "Ctrl+Alt+\u00C9" << 0xe9U << (control | alt);
    QTest::newRow("latin-1 sign") << "Ctrl+\u00A7" << 0xa7U << control;
    // Num+ is Qt's keypad modifier. Keypad keys map to keysyms other than those of the main block
    // (compare the digit row), so Ctrl+Num+5 and Ctrl+5 are different grabs.
    QTest::newRow("keypad digit") << "Ctrl+Num+5" << 0xffb5U << control;
    QTest::newRow("keypad star") << "Ctrl+Num+*" << 0xffaaU << control;
    QTest::newRow("keypad enter") << "Ctrl+Num+Enter" << 0xff8dU << control;
    QTest::newRow("keypad home") << "Ctrl+Num+Home" << 0xff95U << control;
    QTest::newRow("keypad delete") << "Ctrl+Num+Del" << 0xff9fU << control;
}

void TestX11KeyMapping::mapsBothWays() {
    QFETCH(QString, portable);
    QFETCH(uint, keysym);
    QFETCH(uint, modifiers);
    const QKeyCombination combination = chord(portable);
    QVERIFY(combination.key() != Qt::Key_unknown);

    const std::optional<X11KeyMapping::Key> key = X11KeyMapping::toX11(combination);
    QVERIFY(key);
    // Compared as hexadecimal text, so a failure prints keysyms in their usual notation.
    QCOMPARE(QString::number(key->keysym, 16), QString::number(keysym, 16));
    QCOMPARE(uint(key->modifiers), modifiers);
    // The round trip: reading the produced key back must restore the original chord exactly.
    QCOMPARE(X11KeyMapping::toQt(*key), std::optional<QKeyCombination>(combination));
}

// X keys that no Qt chord produces, so only toQt is exercised; each must land on the chord named
// by the portable text.
void TestX11KeyMapping::readsKeysymsQtHasNoTwinFor_data() {
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<uint>("modifiers");
    QTest::addColumn<QString>("portable");

    QTest::newRow("upper-case letter") << 0x4bU << (control | alt) << "Ctrl+Alt+K";
    QTest::newRow("upper-case accented") << 0xc9U << control << "Ctrl+\u00C9";
    // The Lock and Num Lock bits only reflect toggled state, so toQt drops them and the chord
    // stays Ctrl+K.
    QTest::newRow("caps lock left out") << 0x6bU << (control | lock) << "Ctrl+K";
    QTest::newRow("num lock left out") << 0x6bU << (control | numLock | lock) << "Ctrl+K";
    // The keysym X sends for Shift+Tab reads as Qt's Shift+Backtab.
    QTest::newRow("shift+tab") << 0xfe20U << shift << "Shift+Backtab";
}

void TestX11KeyMapping::readsKeysymsQtHasNoTwinFor() {
    QFETCH(uint, keysym);
    QFETCH(uint, modifiers);
    QFETCH(QString, portable);
    QCOMPARE(X11KeyMapping::toQt(x11Key(keysym, modifiers)),
             std::optional<QKeyCombination>(chord(portable)));
}

// Stored as ints built with toCombined(), and turned back with fromCombined(); every row must make
// toX11 return nullopt.
void TestX11KeyMapping::refusesWhatXCannotGrab_data() {
    QTest::addColumn<int>("combination"); // QKeyCombination::toCombined()

    // A modifier key or a lock key cannot serve as the key of a grab.
    QTest::newRow("lone control") << (Qt::CTRL | Qt::Key_Control).toCombined();
    QTest::newRow("lone shift") << QKeyCombination(Qt::Key_Shift).toCombined();
    QTest::newRow("caps lock") << (Qt::CTRL | Qt::Key_CapsLock).toCombined();
    QTest::newRow("unknown key") << (Qt::CTRL | Qt::Key_unknown).toCombined();
    QTest::newRow("media key") << (Qt::CTRL | Qt::Key_VolumeUp).toCombined();
    QTest::newRow("beyond Latin-1") << (Qt::CTRL | Qt::Key_Dead_Grave).toCombined();
    // A modifier with no X mask here, or the keypad modifier on a key that has no keypad form, is
    // refused as well.
    QTest::newRow("group switch")
        << QKeyCombination(Qt::GroupSwitchModifier | Qt::ControlModifier, Qt::Key_K).toCombined();
    QTest::newRow("letter on the keypad")
        << QKeyCombination(Qt::KeypadModifier | Qt::ControlModifier, Qt::Key_K).toCombined();
}

void TestX11KeyMapping::refusesWhatXCannotGrab() {
    QFETCH(int, combination);
    QCOMPARE(X11KeyMapping::toX11(QKeyCombination::fromCombined(combination)), std::nullopt);
}

// Keysyms that toQt has no Qt key for, or masks holding a bit it does not translate, must give
// nullopt.
void TestX11KeyMapping::refusesUnknownX11Keys_data() {
    QTest::addColumn<uint>("keysym");
    QTest::addColumn<uint>("modifiers");

    QTest::newRow("volume up") << 0x1008ff13U << control;
    QTest::newRow("no symbol") << 0U << control;
    QTest::newRow("between ASCII and Latin-1") << 0x7fU << control;
    QTest::newRow("Num_Lock itself") << 0xff7fU << 0U;
    // Unlike the lock bits, Mod5 is not dropped; it makes the whole key refused.
    QTest::newRow("AltGr held") << 0x6bU << (control | mod5);
}

void TestX11KeyMapping::refusesUnknownX11Keys() {
    QFETCH(uint, keysym);
    QFETCH(uint, modifiers);
    QCOMPARE(X11KeyMapping::toQt(x11Key(keysym, modifiers)), std::nullopt);
}

// Only function keys may stand without a modifier: F1 and F35 bound the range, and Escape does not
// count.
void TestX11KeyMapping::onlyFunctionKeysStandAlone_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("alone");

    QTest::newRow("F1") << int(Qt::Key_F1) << true;
    QTest::newRow("F35") << int(Qt::Key_F35) << true;
    QTest::newRow("letter") << int(Qt::Key_K) << false;
    QTest::newRow("escape") << int(Qt::Key_Escape) << false;
    // standsAlone takes a bare Qt::Key with no keypad modifier, so the keypad row reduces to the
    // plain digit key.
    QTest::newRow("keypad digit key") << int(Qt::Key_5) << false;
}

void TestX11KeyMapping::onlyFunctionKeysStandAlone() {
    QFETCH(int, key);
    QFETCH(bool, alone);
    // The column is an int so rows can be written with int(); it is cast back to Qt::Key before
    // the call.
    QCOMPARE(X11KeyMapping::standsAlone(static_cast<Qt::Key>(key)), alone);
}

MOORVANE_TEST_GUILESS_MAIN(TestX11KeyMapping)
#include "tst_x11_key_mapping.moc"
