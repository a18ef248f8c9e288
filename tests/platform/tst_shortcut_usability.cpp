// What may be a global shortcut at all, for every registry: the chord it names, or why not.

#include "platform/linux/desktop/ShortcutUsability.h"
#include "support/TestRegistry.h"

#include <QtTest>

using namespace moorvane;

class ShortcutUsabilityTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A function key is accepted with no modifier. Ctrl+Alt is accepted with F13, past the console
    // range. Ctrl+F1 is accepted because Alt is missing.
    void usableCombinationsNameTheirChord_data() {
        QTest::addColumn<QString>("combination");
        QTest::addColumn<QKeyCombination>("chord");
        QTest::newRow("Ctrl+Alt+letter")
            << QStringLiteral("Ctrl+Alt+K")
            << QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_K);
        QTest::newRow("Super+digit")
            << QStringLiteral("Meta+1") << QKeyCombination(Qt::MetaModifier, Qt::Key_1);
        QTest::newRow("a function key alone")
            << QStringLiteral("F5") << QKeyCombination(Qt::Key_F5);
        QTest::newRow("Ctrl+Alt+F13, past the consoles")
            << QStringLiteral("Ctrl+Alt+F13")
            << QKeyCombination(Qt::ControlModifier | Qt::AltModifier, Qt::Key_F13);
        QTest::newRow("Ctrl+F1, without Alt")
            << QStringLiteral("Ctrl+F1") << QKeyCombination(Qt::ControlModifier, Qt::Key_F1);
    }

    void usableCombinationsNameTheirChord() {
        QFETCH(QString, combination);
        QFETCH(QKeyCombination, chord);
        QString reason;
        // chord() fills the reason through the pointer. For a usable combination it returns the
        // parsed chord and leaves the reason empty.
        QCOMPARE(ShortcutUsability::chord(combination, &reason), std::optional(chord));
        QVERIFY(reason.isEmpty());
    }

    // A letter needs Ctrl, Alt or Super, and Shift does not count. Ctrl+Alt with F1 to F12 is
    // refused even with Shift added, as the F12 row shows.
    void unusableCombinationsSayWhy_data() {
        QTest::addColumn<QString>("combination");
        QTest::addColumn<QString>("reason");
        const QString needsModifier = QStringLiteral(
            "A shortcut needs Ctrl, Alt or Super with the key; Shift alone is not enough.");
        const QString consoles = QStringLiteral(
            "Ctrl+Alt with F1 to F12 switches to another console; choose another shortcut.");
        QTest::newRow("two chords") << QStringLiteral("Ctrl+K, Ctrl+L")
                                    << QStringLiteral("A shortcut is a single key combination, "
                                                      "not a sequence of them.");
        QTest::newRow("not a key") << QStringLiteral("Ctrl+Nothing")
                                   << QStringLiteral("This key cannot be used for a shortcut.");
        QTest::newRow("a letter alone") << QStringLiteral("K") << needsModifier;
        QTest::newRow("Shift+letter") << QStringLiteral("Shift+K") << needsModifier;
        QTest::newRow("Ctrl+Alt+F1") << QStringLiteral("Ctrl+Alt+F1") << consoles;
        QTest::newRow("Ctrl+Alt+Shift+F12") << QStringLiteral("Ctrl+Alt+Shift+F12") << consoles;
    }

    void unusableCombinationsSayWhy() {
        QFETCH(QString, combination);
        QFETCH(QString, reason);
        QString said;
        // An unusable combination yields no chord. Its reason must match the expected text
        // exactly, word for word.
        QCOMPARE(ShortcutUsability::chord(combination, &said), std::nullopt);
        QCOMPARE(said, reason);
    }
};

MOORVANE_TEST_GUILESS_MAIN(ShortcutUsabilityTest)
#include "tst_shortcut_usability.moc"
