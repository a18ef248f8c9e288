// The shortcut recorder: what it shows, what typing in it records, and what it does when the
// registry refuses a combination or the session has no global shortcuts.

#include "fakes/FakeShortcutRegistry.h"
#include "support/TestRegistry.h"
#include "ui/settings/ShortcutRecorder.h"

#include <QApplication>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using namespace moorvane;
using Outcome = platform::ShortcutRegistry::Outcome;

namespace {

// The single name every test records under. The fake registry logs each write as this name, '='
// and the portable text, for example "nextDock=Ctrl+Alt+K".
const QString name = QStringLiteral("nextDock");

// Parses the locale-independent portable form, such as "Ctrl+Alt+1". An empty string gives an
// empty sequence, which is what the "none" row compares against.
QKeySequence sequence(const QString &portable) {
    return QKeySequence::fromString(portable, QKeySequence::PortableText);
}

// The recorder's parts, as the user sees and reaches them.
struct Parts {
    // findChild returns the first child of that type or null. A part that is missing therefore
    // surfaces through found() rather than as a crash here.
    explicit Parts(ShortcutRecorder &recorder)
        : edit(recorder.findChild<QKeySequenceEdit *>())
        , clear(recorder.findChild<QToolButton *>())
        , message(recorder.findChild<QLabel *>()) {}

    // Every test checks this before touching a part, because the three members below are raw
    // pointers that may be null.
    bool found() const { return edit && clear && message; }
    // What the user reads in the field.
    QString shown() const { return edit->findChild<QLineEdit *>()->text(); }

    // The three pointers are children of the recorder and die with it, so a Parts must not outlive
    // the recorder it was built from.
    QKeySequenceEdit *edit;
    QToolButton *clear;
    QLabel *message;
};

// Sends only the first chord of the parsed sequence, as one key click with its modifiers held.
// "Ctrl+Alt+K" becomes Key_K with Ctrl and Alt.
void type(QWidget *target, const QString &portable) {
    const QKeyCombination chord = sequence(portable)[0];
    QTest::keyClick(target, chord.key(), chord.keyboardModifiers());
}

} // namespace

// Every test builds its own ShortcutRecorder over m_registry. It reads what the fake already holds
// when constructed and writes back to the fake as the user types.
class TestShortcutRecorder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each data row, so every row starts from a fresh fake with nothing
    // recorded and nothing refused.
    void init() { m_registry = fakes::FakeShortcutRegistry{}; }

    void showsRecordedCombination_data();
    void showsRecordedCombination();
    void typingRecordsFirstCombination_data();
    void typingRecordsFirstCombination();
    void refusalShowsReasonAndKeepsPrevious_data();
    void refusalShowsReasonAndKeepsPrevious();
    void clearing_data();
    void clearing();
    void unfinishedRecordingRecordsNothing_data();
    void unfinishedRecordingRecordsNothing();
    void unavailableSessionDisables();

private:
    // The fake handed to each recorder. Its recorded() list grows by one entry per write, in
    // order.
    fakes::FakeShortcutRegistry m_registry;
};

void TestShortcutRecorder::showsRecordedCombination_data() {
    QTest::addColumn<QString>("recorded");

    // The empty row covers the nothing-recorded state: an empty field and a disabled clear button.
    QTest::newRow("none") << QString();
    QTest::newRow("control, alt and a digit") << "Ctrl+Alt+1";
    QTest::newRow("function key") << "F5";
}

void TestShortcutRecorder::showsRecordedCombination() {
    QFETCH(QString, recorded);
    // Only records when there is a value, so the "none" row leaves the name unset rather than set
    // to an empty combination.
    if (!recorded.isEmpty()) {
        m_registry.record(name, recorded);
    }
    ShortcutRecorder recorder(name, m_registry);
    const Parts parts(recorder);
    QVERIFY(parts.found());

    QCOMPARE(parts.edit->keySequence(), sequence(recorded));
    // The field shows the platform's native spelling of the chord, while the registry stores the
    // portable form.
    QCOMPARE(parts.shown(), sequence(recorded).toString(QKeySequence::NativeText));
    QVERIFY(parts.edit->isEnabled());
    // The clear button is enabled exactly when there is something to clear.
    QCOMPARE(parts.clear->isEnabled(), !recorded.isEmpty());
    QVERIFY(recorder.message().isEmpty());
    QCOMPARE(parts.edit->accessibleName(), QStringLiteral("Shortcut"));
    QCOMPARE(parts.clear->accessibleName(), QStringLiteral("Clear shortcut"));
    // A label set after construction replaces the default "Shortcut" accessible name on the edit.
    recorder.setAccessibleLabel(QStringLiteral("Shortcut for the next dock"));
    QCOMPARE(parts.edit->accessibleName(), QStringLiteral("Shortcut for the next dock"));
}

void TestShortcutRecorder::typingRecordsFirstCombination_data() {
    QTest::addColumn<QString>("before");
    // Each entry is typed as a separate key click. stored is the combination the registry must
    // hold at the end.
    QTest::addColumn<QStringList>("typed"); // one chord each
    QTest::addColumn<QString>("stored");

    QTest::newRow("first combination")
        << QString() << QStringList{QStringLiteral("Ctrl+Alt+K")} << "Ctrl+Alt+K";
    QTest::newRow("replaces the one before")
        << "Ctrl+Alt+1" << QStringList{QStringLiteral("Meta+F5")} << "Meta+F5";
    QTest::newRow("function key alone") << QString() << QStringList{QStringLiteral("F5")} << "F5";
    // Each chord is a recording of its own, never the second chord of a sequence.
    QTest::newRow("two in a row") << QString()
                                  << QStringList{QStringLiteral("Ctrl+Alt+K"),
                                                 QStringLiteral("Ctrl+Alt+J")}
                                  << "Ctrl+Alt+J";
}

void TestShortcutRecorder::typingRecordsFirstCombination() {
    QFETCH(QString, before);
    QFETCH(QStringList, typed);
    QFETCH(QString, stored);
    // Pre-records only for the "replaces the one before" row, so the test also proves a stored
    // value is overwritten.
    if (!before.isEmpty()) {
        m_registry.record(name, before);
    }
    ShortcutRecorder recorder(name, m_registry);
    const Parts parts(recorder);
    QVERIFY(parts.found());
    // The spy is attached after construction, so loading the stored combination is not counted as
    // a change.
    QSignalSpy changed(&recorder, &ShortcutRecorder::keyCombinationChanged);

    QStringList expectedCalls;
    // std::as_const keeps the range-for from detaching the implicitly shared list.
    for (const QString &chord : std::as_const(typed)) {
        type(parts.edit, chord);
        // One expected write per chord. After "Ctrl+Alt+K" then "Ctrl+Alt+J" the log must read
        // {"nextDock=Ctrl+Alt+K", "nextDock=Ctrl+Alt+J"}.
        expectedCalls.append(name + QLatin1Char('=') + chord);
        // QTRY_COMPARE keeps the event loop running until the write lands or the timeout passes,
        // because the recorder may finish after the key click returns.
        QTRY_COMPARE(m_registry.recorded(), expectedCalls);
        // After each chord the field holds only that chord, so the second chord is never appended
        // as part of a two-chord sequence.
        QCOMPARE(parts.edit->keySequence(), sequence(chord));
    }
    QCOMPARE(m_registry.keyCombination(name), stored);
    QCOMPARE(parts.shown(), sequence(stored).toString(QKeySequence::NativeText));
    // Exactly one change signal per chord typed.
    QCOMPARE(changed.size(), typed.size());
    // The first argument of the last emission is the portable text now stored.
    QCOMPARE(changed.constLast().constFirst().toString(), stored);
    QVERIFY(parts.clear->isEnabled());
    QVERIFY(recorder.message().isEmpty());
}

void TestShortcutRecorder::refusalShowsReasonAndKeepsPrevious_data() {
    // Passed as an int and cast back in the test, because the Outcome enum is not registered as a
    // test-data type here.
    QTest::addColumn<int>("outcome"); // ShortcutRegistry::Outcome
    QTest::addColumn<QString>("reason");

    QTest::newRow("taken") << int(Outcome::taken)
                           << "This shortcut is already used by another application.";
    QTest::newRow("unusable") << int(Outcome::unusable)
                              << "A shortcut needs Ctrl, Alt or Super with the key.";
}

void TestShortcutRecorder::refusalShowsReasonAndKeepsPrevious() {
    QFETCH(int, outcome);
    QFETCH(QString, reason);
    m_registry.record(name, QStringLiteral("Ctrl+Alt+1"));
    // The fake refuses only "Ctrl+Alt+T", answering with this outcome and reason. "Ctrl+Alt+2"
    // typed later is accepted.
    m_registry.refuse(QStringLiteral("Ctrl+Alt+T"), {static_cast<Outcome>(outcome), reason});
    ShortcutRecorder recorder(name, m_registry);
    const Parts parts(recorder);
    QVERIFY(parts.found());
    // Shown so that isVisible() on the message label can be true, since it also requires every
    // ancestor to be visible.
    recorder.show();
    QSignalSpy changed(&recorder, &ShortcutRecorder::keyCombinationChanged);

    type(parts.edit, QStringLiteral("Ctrl+Alt+T"));
    QTRY_COMPARE(recorder.message(), reason);
    QVERIFY(parts.message->isVisible());
    QCOMPARE(parts.message->text(), reason);
    // PlainText keeps the reason from being interpreted as rich text.
    QCOMPARE(parts.message->textFormat(), Qt::PlainText);
    // Screen readers get the reason as the edit's accessible description.
    QCOMPARE(parts.edit->accessibleDescription(), reason);
    // On refusal the field and the registry both keep "Ctrl+Alt+1", and no change signal is sent.
    QCOMPARE(parts.edit->keySequence(), sequence(QStringLiteral("Ctrl+Alt+1")));
    QCOMPARE(parts.shown(),
             sequence(QStringLiteral("Ctrl+Alt+1")).toString(QKeySequence::NativeText));
    QCOMPARE(m_registry.keyCombination(name), QStringLiteral("Ctrl+Alt+1"));
    QCOMPARE(changed.size(), 0);

    // The next combination that works puts the message away.
    type(parts.edit, QStringLiteral("Ctrl+Alt+2"));
    // Waits for the accepted write before checking that the message is gone.
    QTRY_COMPARE(m_registry.keyCombination(name), QStringLiteral("Ctrl+Alt+2"));
    QVERIFY(recorder.message().isEmpty());
    // isHidden tests the label's own hidden flag, which the success path must set.
    QVERIFY(parts.message->isHidden());
    QVERIFY(parts.edit->accessibleDescription().isEmpty());
}

void TestShortcutRecorder::clearing_data() {
    // Zero stands for clicking the button. Any other value is the key sent to the edit.
    QTest::addColumn<int>("key"); // 0: the clear button

    QTest::newRow("clear button") << 0;
    QTest::newRow("backspace") << int(Qt::Key_Backspace);
    QTest::newRow("delete") << int(Qt::Key_Delete);
}

void TestShortcutRecorder::clearing() {
    QFETCH(int, key);
    m_registry.record(name, QStringLiteral("Ctrl+Alt+1"));
    ShortcutRecorder recorder(name, m_registry);
    const Parts parts(recorder);
    QVERIFY(parts.found());
    QSignalSpy changed(&recorder, &ShortcutRecorder::keyCombinationChanged);

    if (key == 0) {
        QTest::mouseClick(parts.clear, Qt::LeftButton);
    } else {
        QTest::keyClick(parts.edit, static_cast<Qt::Key>(key));
    }
    // Clearing writes the name with an empty combination, "nextDock=", exactly once.
    QTRY_COMPARE(m_registry.recorded(), QStringList{name + QLatin1Char('=')});
    QCOMPARE(m_registry.keyCombination(name), QString());
    QVERIFY(parts.edit->keySequence().isEmpty());
    QVERIFY(parts.shown().isEmpty());
    // With nothing recorded the clear button disables itself, as in the "none" row above.
    QVERIFY(!parts.clear->isEnabled());
    QCOMPARE(changed.size(), 1);
    // The single emission carries an empty string.
    QCOMPARE(changed.constFirst().constFirst().toString(), QString());
}

void TestShortcutRecorder::unfinishedRecordingRecordsNothing_data() {
    // true presses Escape. false moves focus to the second field instead.
    QTest::addColumn<bool>("escape"); // otherwise the focus moves on

    QTest::newRow("escape") << true;
    QTest::newRow("focus moves on") << false;
}

void TestShortcutRecorder::unfinishedRecordingRecordsNothing() {
    QFETCH(bool, escape);
    m_registry.record(name, QStringLiteral("Ctrl+Alt+1"));
    // A real window with a second field gives focus somewhere to go. Both widgets and the layout
    // are children of the window and are deleted with it.
    QWidget window;
    auto *recorder = new ShortcutRecorder(name, m_registry, &window);
    auto *next = new QLineEdit(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(recorder);
    layout->addWidget(next);
    window.show();
    // Keyboard focus only lands in an active window, so the test waits for activation before
    // focusing the edit.
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    const Parts parts(*recorder);
    QVERIFY(parts.found());
    parts.edit->setFocus();
    QTRY_VERIFY(parts.edit->hasFocus());

    // Holding a modifier empties the field, as a recording starts.
    QTest::keyPress(parts.edit, Qt::Key_Control, Qt::ControlModifier);
    // The field must be empty before the recording is abandoned; otherwise restoring the old value
    // would prove nothing.
    QTRY_VERIFY(parts.shown().isEmpty());
    if (escape) {
        QTest::keyClick(parts.edit, Qt::Key_Escape);
        // Escape removes focus from the edit straight away, with no event loop pass needed.
        QVERIFY(!parts.edit->hasFocus());
    } else {
        next->setFocus();
        QTRY_VERIFY(next->hasFocus());
    }
    // Lets any pending focus-out handling run before checking that "Ctrl+Alt+1" is shown again.
    QCoreApplication::processEvents();
    QCOMPARE(parts.edit->keySequence(), sequence(QStringLiteral("Ctrl+Alt+1")));
    QCOMPARE(parts.shown(),
             sequence(QStringLiteral("Ctrl+Alt+1")).toString(QKeySequence::NativeText));
    // Abandoning the recording writes nothing to the registry at all.
    QVERIFY(m_registry.recorded().isEmpty());
    QCOMPARE(m_registry.keyCombination(name), QStringLiteral("Ctrl+Alt+1"));
}

void TestShortcutRecorder::unavailableSessionDisables() {
    const QString reason = QStringLiteral("Global shortcuts need an X11 session.");
    m_registry.record(name, QStringLiteral("Ctrl+Alt+1"));
    // With an unavailable reason set before construction, the recorder starts disabled and shows
    // this reason.
    m_registry.setUnavailableReason(reason);
    ShortcutRecorder recorder(name, m_registry);
    const Parts parts(recorder);
    QVERIFY(parts.found());
    // Shown so the message label can report itself visible.
    recorder.show();

    QVERIFY(!parts.edit->isEnabled());
    QVERIFY(!parts.clear->isEnabled());
    QCOMPARE(recorder.message(), reason);
    QVERIFY(parts.message->isVisible());
    QCOMPARE(parts.edit->accessibleDescription(), reason);
    // What was recorded in another session is still shown.
    QCOMPARE(parts.edit->keySequence(), sequence(QStringLiteral("Ctrl+Alt+1")));
    // Typing into the disabled field must not reach the registry, checked after one event loop
    // pass.
    type(parts.edit, QStringLiteral("Ctrl+Alt+K"));
    QCoreApplication::processEvents();
    QVERIFY(m_registry.recorded().isEmpty());
}

MOORVANE_TEST_MAIN(TestShortcutRecorder)
#include "tst_shortcut_recorder.moc"
