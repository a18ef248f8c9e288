// Qt's key combinations as the triggers desktops exchange: modifiers, then the XKB keysym name.

#include "platform/linux/desktop/X11KeyMapping.h"
#include "platform/linux/desktop/XdgShortcutTrigger.h"
#include "support/TestRegistry.h"

#include <QHash>
#include <QKeySequence>
#include <QRegularExpression>
#include <QTest>

using moorvane::X11KeyMapping;
using moorvane::XdgShortcutTrigger;

namespace {

// Parses portable text into one key combination; an empty or multi-chord sequence, or text Qt
// cannot parse, becomes Key_unknown, which writesTheTrigger rejects, so a mistyped row fails
// instead of testing nothing.
QKeyCombination chord(const QString &portable) {
    const QKeySequence sequence = QKeySequence::fromString(portable, QKeySequence::PortableText);
    return sequence.count() == 1 ? sequence[0] : QKeyCombination(Qt::Key_unknown);
}

} // namespace

class TestXdgShortcutTrigger : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void writesTheTrigger_data();
    void writesTheTrigger();
    void refusesWhatHasNoKeysym_data();
    void refusesWhatHasNoKeysym();
    void namesEveryMappedKeyApart();
};

// The rows fix the format: modifiers as CTRL, ALT, SHIFT, LOGO in that order whatever order they
// come in, then the keysym name, lowercase for letters including Latin-1 ones and KP_ prefixed for
// keypad keys.
void TestXdgShortcutTrigger::writesTheTrigger_data() {
    QTest::addColumn<QString>("portable"); // as QKeySequence::PortableText writes it
    QTest::addColumn<QString>("trigger");

    QTest::newRow("letter") << "Ctrl+Alt+K"
                            << "CTRL+ALT+k";
    QTest::newRow("digit") << "Ctrl+Alt+1"
                           << "CTRL+ALT+1";
    QTest::newRow("modifiers in their order") << "Meta+Shift+Alt+Ctrl+Z"
                                              << "CTRL+ALT+SHIFT+LOGO+z";
    QTest::newRow("super") << "Meta+D"
                           << "LOGO+d";
    QTest::newRow("function key alone") << "F5"
                                        << "F5";
    QTest::newRow("last function key") << "Ctrl+F35"
                                       << "CTRL+F35";
    QTest::newRow("return") << "Ctrl+Alt+Return"
                            << "CTRL+ALT+Return";
    QTest::newRow("backspace") << "Ctrl+Backspace"
                               << "CTRL+BackSpace";
    QTest::newRow("escape") << "Ctrl+Esc"
                            << "CTRL+Escape";
    QTest::newRow("space") << "Ctrl+Space"
                           << "CTRL+space";
    // Qt reports Shift+Tab as Backtab; the trigger names it ISO_Left_Tab and keeps SHIFT.
    QTest::newRow("shift+tab") << "Shift+Backtab"
                               << "SHIFT+ISO_Left_Tab";
    QTest::newRow("page up") << "Alt+PgUp"
                             << "ALT+Prior";
    QTest::newRow("page down") << "Alt+PgDown"
                               << "ALT+Next";
    QTest::newRow("arrow") << "Ctrl+Left"
                           << "CTRL+Left";
    QTest::newRow("delete") << "Ctrl+Del"
                            << "CTRL+Delete";
    QTest::newRow("comma") << "Ctrl+,"
                           << "CTRL+comma";
    QTest::newRow("backslash") << "Ctrl+\\"
                               << "CTRL+backslash";
    QTest::newRow("tilde") << "Ctrl+~"
                           << "CTRL+asciitilde";
    QTest::newRow("shifted punctuation") << "Ctrl+Shift+!"
                                         << "CTRL+SHIFT+exclam";
    QTest::newRow("accented letter") << "Ctrl+Alt+\u00C9"
                                     << "CTRL+ALT+eacute";
    QTest::newRow("sharp s") << "Ctrl+\u00DF"
                             << "CTRL+ssharp";
    QTest::newRow("section sign") << "Ctrl+\u00A7"
                                  << "CTRL+section";
    QTest::newRow("division sign") << "Ctrl+\u00F7"
                                   << "CTRL+division";
    // "Num" sets Qt's keypad modifier, which is not written as a modifier but selects the KP_
    // names.
    QTest::newRow("keypad digit") << "Ctrl+Num+5"
                                  << "CTRL+KP_5";
    QTest::newRow("keypad plus") << "Ctrl+Num++"
                                 << "CTRL+KP_Add";
    QTest::newRow("keypad enter") << "Ctrl+Num+Enter"
                                  << "CTRL+KP_Enter";
    QTest::newRow("keypad page up") << "Ctrl+Num+PgUp"
                                    << "CTRL+KP_Prior";
}

void TestXdgShortcutTrigger::writesTheTrigger() {
    QFETCH(QString, portable);
    QFETCH(QString, trigger);
    const QKeyCombination combination = chord(portable);
    QVERIFY(combination.key() != Qt::Key_unknown);
    // std::optional(trigger) deduces std::optional<QString>, so the comparison is against a
    // present value.
    QCOMPARE(XdgShortcutTrigger::fromKeyCombination(combination), std::optional(trigger));
}

void TestXdgShortcutTrigger::refusesWhatHasNoKeysym_data() {
    QTest::addColumn<int>("combination"); // QKeyCombination::toCombined()

    // A modifier key alone, and keys with no keysym, yield no trigger at all rather than a partial
    // one.
    QTest::newRow("lone control") << (Qt::CTRL | Qt::Key_Control).toCombined();
    QTest::newRow("media key") << (Qt::CTRL | Qt::Key_VolumeUp).toCombined();
    QTest::newRow("beyond Latin-1") << (Qt::CTRL | Qt::Key_Dead_Grave).toCombined();
    QTest::newRow("unknown key") << (Qt::CTRL | Qt::Key_unknown).toCombined();
}

void TestXdgShortcutTrigger::refusesWhatHasNoKeysym() {
    QFETCH(int, combination);
    // fromCombined rebuilds modifiers and key from the int stored in the column.
    QCOMPARE(XdgShortcutTrigger::fromKeyCombination(QKeyCombination::fromCombined(combination)),
             std::nullopt);
}

// Every key X11KeyMapping knows has a name of its own, made of what a trigger may hold.
void TestXdgShortcutTrigger::namesEveryMappedKeyApart() {
    QList<int> keys;
    // Qt's key codes for Latin-1 characters equal the characters' codes, so 0x20 to 0xff cover
    // space through ÿ.
    for (int code = 0x20; code <= 0xff; ++code) {
        keys.append(code);
    }
    // Special keys from Escape to Menu, and the function keys, are consecutive Qt codes, so these
    // ranges step through each one.
    for (int code = Qt::Key_Escape; code <= Qt::Key_Menu; ++code) {
        keys.append(code);
    }
    for (int code = Qt::Key_F1; code <= Qt::Key_F35; ++code) {
        keys.append(code);
    }
    const QRegularExpression identifier(QStringLiteral("^[A-Za-z0-9_]+$"));
    QHash<quint32, QString> nameOfKeysym;
    QHash<QString, quint32> keysymOfName;
    // Each key is tried plain and with the keypad modifier, since that modifier selects other
    // keysyms for some keys.
    for (const Qt::KeyboardModifiers modifiers :
         {Qt::KeyboardModifiers(), Qt::KeyboardModifiers(Qt::KeypadModifier)}) {
        for (const int code : std::as_const(keys)) {
            const QKeyCombination combination(modifiers, static_cast<Qt::Key>(code));
            const std::optional<X11KeyMapping::Key> key = X11KeyMapping::toX11(combination);
            // Keys X11KeyMapping cannot map are skipped; every mapped key must also get a trigger.
            if (!key) {
                continue;
            }
            const std::optional<QString> trigger =
                XdgShortcutTrigger::fromKeyCombination(combination);
            const QString what = QKeySequence(combination).toString(QKeySequence::PortableText);
            QVERIFY2(trigger, qPrintable(what));
            // With no other modifier the trigger is the bare keysym name, so it must be letters,
            // digits and underscores only, leaving no '+' or space to confuse the trigger syntax.
            QVERIFY2(identifier.match(*trigger).hasMatch(),
                     qPrintable(what + QLatin1Char(' ') + *trigger));
            // One hash maps keysym to name and the other name to keysym; a keysym given two names,
            // or a name shared by two keysyms, would on its own make the sizes differ.
            nameOfKeysym.insert(key->keysym, *trigger);
            keysymOfName.insert(*trigger, key->keysym);
        }
    }
    // Guards against a mapping that covers almost nothing, which would pass the size comparison
    // trivially.
    QVERIFY(nameOfKeysym.size() > 200);
    QCOMPARE(keysymOfName.size(), nameOfKeysym.size());
}

MOORVANE_TEST_GUILESS_MAIN(TestXdgShortcutTrigger)
#include "tst_xdg_shortcut_trigger.moc"
