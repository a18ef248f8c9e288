// Global shortcuts on a real X server: a private Xvfb, keys typed with xdotool through XTEST,
// so they reach the grabs exactly as a keyboard's would.

#include "fakes/FakeUserDefaults.h"
#include "platform/linux/desktop/X11ShortcutRegistry.h"
#include "support/TestRegistry.h"

#include <QHash>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

using moorvane::X11ShortcutRegistry;
using moorvane::fakes::FakeUserDefaults;
using Outcome = moorvane::platform::ShortcutRegistry::Outcome;

namespace {

// The two shortcut names the cases record combinations under; their firings are counted in
// m_fired.
const QString name = QStringLiteral("dock-6F1C1E0A-3D7B-4F3C-9B1E-2A7C5D8E9F01");
const QString other = QStringLiteral("nextDock");
// Pressed after what must not fire: the server delivers a client's events in order, so once
// the sentinel has fired every earlier key has been seen.
const QString sentinel = QStringLiteral("sentinel");
// Must match the keys pressSentinel types, ctrl+alt+z, or the sentinel never fires and every case
// that waits on it fails.
const QString sentinelKeys = QStringLiteral("Ctrl+Alt+Z");

// Another program on the display, holding a key grab of its own.
class ForeignClient {
public:
    // Opens a connection of its own, so its grabs belong to a separate X client. The key-symbol
    // table is read through that connection.
    explicit ForeignClient(const QByteArray &display)
        : m_connection(xcb_connect(display.constData(), nullptr))
        , m_symbols(xcb_key_symbols_alloc(m_connection)) {}
    // Symbols are freed while the connection still exists. Disconnecting ends the client, and the
    // server then releases its grabs, which takenByAnotherProgram relies on.
    ~ForeignClient() {
        xcb_key_symbols_free(m_symbols);
        xcb_disconnect(m_connection);
    }
    // Copies would free the same connection and table twice.
    ForeignClient(const ForeignClient &) = delete;
    ForeignClient &operator=(const ForeignClient &) = delete;

    // Exactly these modifiers, no lock variants.
    bool grab(xcb_keysym_t keysym, quint16 modifiers) {
        // xcb_connect returns a connection object even when it fails, so the error state is
        // checked instead of null.
        if (xcb_connection_has_error(m_connection) != 0) {
            return false;
        }
        // Keycodes for the keysym on the server's current layout, or null when no key produces it.
        // Only the first keycode is grabbed.
        xcb_keycode_t *keycodes = xcb_key_symbols_get_keycode(m_symbols, keysym);
        if (!keycodes) {
            return false;
        }
        const xcb_keycode_t keycode = keycodes[0];
        // The keycode list is allocated by xcb-keysyms and owned by the caller.
        std::free(keycodes);
        // The grab is made on the first screen's root window, so the key is caught whatever window
        // has focus.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        // A checked request: xcb_request_check waits for the server and returns an error, such as
        // the access error when another client already holds the same key and modifiers, or null
        // on success.
        xcb_generic_error_t *error = xcb_request_check(
            m_connection, xcb_grab_key_checked(m_connection, 1, root, modifiers, keycode,
                                               XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        const bool granted = error == nullptr;
        std::free(error);
        return granted;
    }

private:
    xcb_connection_t *m_connection;
    xcb_key_symbols_t *m_symbols;
};

} // namespace

class TestX11ShortcutRegistry : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void firesOnceOnRelease();
    void firesWhateverTheLocks_data();
    void firesWhateverTheLocks();
    void firesOnlyWithCombinationAndAction_data();
    void firesOnlyWithCombinationAndAction();
    void combinationRecordedAfterTheAction();
    void newCombinationReplacesTheOld();
    void recordingChecksTheCombination_data();
    void recordingChecksTheCombination();
    void combinationOutlivesTheRegistry();
    void resetForgetsForGood();
    void takenByAnotherProgram();
    void takenBeforeMoorvaneStarted();
    void takenByAnotherName_data();
    void takenByAnotherName();
    void withoutDisplay_data();
    void withoutDisplay();

private:
    // Every registry is bound to m_settings, so one made after another is destroyed sees what the
    // first stored, as the relaunch cases need.
    std::unique_ptr<X11ShortcutRegistry> makeRegistry() {
        return std::make_unique<X11ShortcutRegistry>(m_settings, m_display);
    }
    // Counts the name's firings in m_fired.
    void attach(X11ShortcutRegistry &registry, const QString &shortcut) {
        // The action captures this, and registries live only inside a case, so the pointer stays
        // valid for as long as the action can run.
        registry.setKeyUpAction(shortcut, [this, shortcut] { ++m_fired[shortcut]; });
    }
    // Attaches the sentinel before recording its keys. Returns false if Ctrl+Alt+Z cannot be
    // recorded, so a case cannot wait on a sentinel that was never armed.
    bool armSentinel(X11ShortcutRegistry &registry) {
        attach(registry, sentinel);
        return registry.recordKeyCombination(sentinel, sentinelKeys).isRecorded();
    }
    bool pressSentinel() {
        // Waits for exactly one more firing than before the press, so earlier sentinel presses in
        // the same case are not mistaken for this one. The wait gives up after 5 s.
        const int before = m_fired.value(sentinel);
        if (!xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+z")})) {
            return false;
        }
        return QTest::qWaitFor([&] { return m_fired.value(sentinel) == before + 1; }, 5000);
    }
    // DISPLAY is changed only in the child's environment. Success needs a normal exit with code 0
    // within 10 s; a timeout counts as failure.
    bool xdotool(const QStringList &arguments) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        process.setProcessEnvironment(environment);
        process.start(m_xdotool, arguments);
        return process.waitForFinished(10000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // One Xvfb is started in initTestCase and shared by all cases; -noreset keeps it usable
    // between them.
    QProcess m_server;
    // Becomes ":N", where N is the number Xvfb reports.
    QByteArray m_display;
    QString m_xdotool;
    // Replaced with a fresh object before each case, so nothing stored earlier leaks from one case
    // into the next.
    FakeUserDefaults m_settings;
    QHash<QString, int> m_fired;
};

// Both tools are required; without either, the whole class is skipped.
void TestX11ShortcutRegistry::initTestCase() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    m_xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xvfb.isEmpty() || m_xdotool.isEmpty()) {
        QSKIP("Needs Xvfb to stand in for a display and xdotool to type on it.");
    }
    // -noreset: the server would otherwise start over whenever the last client leaves, as
    // happens between two cases, and turn away whoever connects meanwhile.
    m_server.start(xvfb,
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-noreset"),
                    QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                    QStringLiteral("0"), QStringLiteral("64x64x24")});
    QVERIFY(m_server.waitForStarted());
    // With -displayfd 1, Xvfb picks a free display number and writes it to stdout once it is
    // ready. The wait ends on that line, or when Xvfb exits early.
    QTRY_VERIFY_WITH_TIMEOUT(m_server.canReadLine() || m_server.state() != QProcess::Running,
                             10000);
    // If Xvfb exited without writing, the line is empty, m_display stays ":" and the size check
    // below fails.
    m_display = ':' + m_server.readLine().trimmed();
    QVERIFY(m_display.size() > 1);
}

void TestX11ShortcutRegistry::cleanupTestCase() {
    // Terminates only a server that was started; after a skip it never ran.
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        m_server.waitForFinished();
    }
}

void TestX11ShortcutRegistry::init() {
    m_settings = FakeUserDefaults{};
    m_fired.clear();
}

// A held key auto-repeats, yet the action must run once, on release, and only when the key itself
// goes up.
void TestX11ShortcutRegistry::firesOnceOnRelease() {
    const auto registry = makeRegistry();
    QVERIFY(armSentinel(*registry));
    attach(*registry, name);
    QVERIFY(registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+K")).isRecorded());

    // Held long enough for the server to repeat the key.
    QVERIFY(xdotool({QStringLiteral("keydown"), QStringLiteral("ctrl+alt+k")}));
    QTest::qWait(1500);
    QCOMPARE(m_fired.value(name), 0);
    // The modifiers go up first: the key alone decides.
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("ctrl+alt")}));
    QVERIFY(xdotool({QStringLiteral("keyup"), QStringLiteral("k")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_fired.value(name), 1, 5000);
    // Every event before the sentinel has been seen by now, so a late repeat would already show in
    // the count.
    QVERIFY(pressSentinel());
    QCOMPARE(m_fired.value(name), 1);
}

void TestX11ShortcutRegistry::firesWhateverTheLocks_data() {
    QTest::addColumn<QStringList>("locks"); // keys toggled on before, and off after

    QTest::newRow("no lock") << QStringList{};
    QTest::newRow("caps lock") << QStringList{QStringLiteral("Caps_Lock")};
    QTest::newRow("num lock") << QStringList{QStringLiteral("Num_Lock")};
    QTest::newRow("both") << QStringList{QStringLiteral("Caps_Lock"), QStringLiteral("Num_Lock")};
}

// The locks are switched on with one press each. The scope guard presses them again on any exit,
// even a failed check, so the next case starts with the locks off.
void TestX11ShortcutRegistry::firesWhateverTheLocks() {
    QFETCH(QStringList, locks);
    const auto registry = makeRegistry();
    attach(*registry, name);
    QVERIFY(registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+K")).isRecorded());

    for (const QString &lock : std::as_const(locks)) {
        QVERIFY(xdotool({QStringLiteral("key"), lock}));
    }
    const auto unlock = qScopeGuard([&] {
        for (const QString &lock : std::as_const(locks)) {
            xdotool({QStringLiteral("key"), lock});
        }
    });
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+k")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_fired.value(name), 1, 5000);
}

// Without both an action and a recorded combination, nothing fires. kept is what keyCombination
// must still report afterwards.
void TestX11ShortcutRegistry::firesOnlyWithCombinationAndAction_data() {
    QTest::addColumn<bool>("attached");
    QTest::addColumn<bool>("recorded"); // Ctrl+Alt+K
    QTest::addColumn<QString>("then");  // remove, reset or clear
    QTest::addColumn<QString>("kept");  // the combination recorded afterwards

    QTest::newRow("no action") << false << true << QString() << "Ctrl+Alt+K";
    QTest::newRow("no combination") << true << false << QString() << QString();
    QTest::newRow("action removed") << true << true << "remove"
                                    << "Ctrl+Alt+K";
    QTest::newRow("reset") << true << true << "reset" << QString();
    QTest::newRow("cleared in a recorder") << true << true << "clear" << QString();
}

void TestX11ShortcutRegistry::firesOnlyWithCombinationAndAction() {
    QFETCH(bool, attached);
    QFETCH(bool, recorded);
    QFETCH(QString, then);
    QFETCH(QString, kept);
    const auto registry = makeRegistry();
    QVERIFY(armSentinel(*registry));
    registry->define(name);
    if (attached) {
        attach(*registry, name);
    }
    if (recorded) {
        QVERIFY(registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+K")).isRecorded());
    }
    if (then == QLatin1String("remove")) {
        registry->removeAction(name);
    } else if (then == QLatin1String("reset")) {
        registry->reset(name);
    } else if (then == QLatin1String("clear")) {
        // Recording empty text clears the combination and still counts as recorded.
        QVERIFY(registry->recordKeyCombination(name, QString()).isRecorded());
    }

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+k")}));
    QVERIFY(pressSentinel());
    QCOMPARE(m_fired.value(name), 0);
    QCOMPARE(registry->keyCombination(name), kept);
    // Nothing is held that would keep another program from the combination.
    QVERIFY(ForeignClient(m_display).grab(0x6b /* k */, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
}

// A combination recorded after the action is attached is grabbed at once and reported back as
// stored.
void TestX11ShortcutRegistry::combinationRecordedAfterTheAction() {
    const auto registry = makeRegistry();
    registry->define(name);
    attach(*registry, name);
    QVERIFY(registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+K")).isRecorded());
    QCOMPARE(registry->keyCombination(name), QStringLiteral("Ctrl+Alt+K"));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+k")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_fired.value(name), 1, 5000);
}

// Recording anew must release the earlier grab: Ctrl+Alt+J is pressed and must not fire.
void TestX11ShortcutRegistry::newCombinationReplacesTheOld() {
    const auto registry = makeRegistry();
    QVERIFY(armSentinel(*registry));
    attach(*registry, name);
    QVERIFY(registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+J")).isRecorded());
    QVERIFY(registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+K")).isRecorded());

    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+j")}));
    QVERIFY(pressSentinel());
    QCOMPARE(m_fired.value(name), 0);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+k")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_fired.value(name), 1, 5000);
    QCOMPARE(registry->keyCombination(name), QStringLiteral("Ctrl+Alt+K"));
}

// Each row also types what ends up stored. Refused rows keep Ctrl+Alt+J, and typing it proves the
// earlier grab survived the refused attempt.
void TestX11ShortcutRegistry::recordingChecksTheCombination_data() {
    QTest::addColumn<QString>("combination");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("stored"); // Ctrl+Alt+J was recorded before
    QTest::addColumn<QString>("typed");  // xdotool's keys for what is stored

    const QString before = QStringLiteral("Ctrl+Alt+J");
    const QString typeBefore = QStringLiteral("ctrl+alt+j");
    // The stored text is normalised, so "alt+ctrl+k" is kept as Ctrl+Alt+K.
    QTest::newRow("control and alt") << "Ctrl+Alt+K" << Outcome::recorded << "Ctrl+Alt+K"
                                     << "ctrl+alt+k";
    QTest::newRow("written differently") << "alt+ctrl+k" << Outcome::recorded << "Ctrl+Alt+K"
                                         << "ctrl+alt+k";
    QTest::newRow("super") << "Meta+K" << Outcome::recorded << "Meta+K"
                           << "super+k";
    QTest::newRow("function key alone") << "F5" << Outcome::recorded << "F5"
                                        << "F5";
    QTest::newRow("shifted function key") << "Shift+F5" << Outcome::recorded << "Shift+F5"
                                          << "shift+F5";
    // Both shifted-character rows are typed with Shift held, whether or not the recorded text
    // names it.
    QTest::newRow("shifted character") << "Ctrl+Shift+!" << Outcome::recorded << "Ctrl+Shift+!"
                                       << "ctrl+shift+1";
    QTest::newRow("shifted character, shift implied") << "Ctrl+!" << Outcome::recorded << "Ctrl+!"
                                                      << "ctrl+shift+1";
    QTest::newRow("keypad") << "Ctrl+Num+5" << Outcome::recorded << "Ctrl+Num+5"
                            << "ctrl+KP_Begin";
    QTest::newRow("the same again") << before << Outcome::recorded << before << typeBefore;
    // Without a modifier only function keys are allowed, and Shift alone does not count as one.
    QTest::newRow("letter alone") << "K" << Outcome::unusable << before << typeBefore;
    QTest::newRow("shift only") << "Shift+K" << Outcome::unusable << before << typeBefore;
    QTest::newRow("two chords") << "Ctrl+Alt+K, Ctrl+Alt+L" << Outcome::unusable << before
                                << typeBefore;
    QTest::newRow("no such key name")
        << "Ctrl+Alt+Nonsense" << Outcome::unusable << before << typeBefore;
    QTest::newRow("key with no keysym here")
        << "Ctrl+Volume Up" << Outcome::unusable << before << typeBefore;
    QTest::newRow("key not on this keyboard")
        << "Ctrl+Alt+\u00A4" << Outcome::unusable << before << typeBefore;
}

void TestX11ShortcutRegistry::recordingChecksTheCombination() {
    QFETCH(QString, combination);
    QFETCH(Outcome, outcome);
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    const auto registry = makeRegistry();
    attach(*registry, name);
    QVERIFY(registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+J")).isRecorded());

    const auto recording = registry->recordKeyCombination(name, combination);
    QCOMPARE(recording.outcome, outcome);
    // The reason is empty exactly when the recording succeeds.
    QCOMPARE(recording.reason.isEmpty(), outcome == Outcome::recorded);
    QCOMPARE(registry->keyCombination(name), stored);
    // What is recorded is what is grabbed.
    QVERIFY(xdotool({QStringLiteral("key"), typed}));
    QTRY_COMPARE_WITH_TIMEOUT(m_fired.value(name), 1, 5000);
}

// The combination persists in the settings across registries. A new registry grabs it only once
// the action is attached, as the first press shows.
void TestX11ShortcutRegistry::combinationOutlivesTheRegistry() {
    {
        const auto first = makeRegistry();
        first->define(name);
        attach(*first, name);
        QVERIFY(first->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+K")).isRecorded());
    }
    const auto relaunched = makeRegistry();
    QVERIFY(armSentinel(*relaunched));
    relaunched->define(name);
    QCOMPARE(relaunched->keyCombination(name), QStringLiteral("Ctrl+Alt+K"));
    // Nothing is grabbed until the action is there.
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+k")}));
    QVERIFY(pressSentinel());
    QCOMPARE(m_fired.value(name), 0);

    attach(*relaunched, name);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+k")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_fired.value(name), 1, 5000);
}

// reset removes the stored combination for this name only; the other name's combination survives
// the relaunch.
void TestX11ShortcutRegistry::resetForgetsForGood() {
    {
        const auto first = makeRegistry();
        attach(*first, name);
        QVERIFY(first->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+K")).isRecorded());
        QVERIFY(first->recordKeyCombination(other, QStringLiteral("Ctrl+Alt+N")).isRecorded());
        first->removeAction(name);
        first->reset(name);
    }
    const auto relaunched = makeRegistry();
    QCOMPARE(relaunched->keyCombination(name), QString());
    QCOMPARE(relaunched->keyCombination(other), QStringLiteral("Ctrl+Alt+N"));
    QVERIFY(armSentinel(*relaunched));
    attach(*relaunched, name);
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+k")}));
    QVERIFY(pressSentinel());
    QCOMPARE(m_fired.value(name), 0);
}

// A clash with any of the lock variants the registry grabs must refuse the whole combination.
void TestX11ShortcutRegistry::takenByAnotherProgram() {
    const auto registry = makeRegistry();
    QVERIFY(armSentinel(*registry));
    attach(*registry, name);
    QVERIFY(registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+J")).isRecorded());
    // The other program holds the combination only with Caps Lock on: the grabs Moorvane
    // gets without it must be let go again.
    auto foreign = std::make_unique<ForeignClient>(m_display);
    QVERIFY(foreign->grab(0x74 /* t */, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_LOCK));

    // Both a name that already has a combination and one that never had one are refused with the
    // same reason, and each keeps its earlier state.
    for (const QString &shortcut : {name, other}) {
        const auto recording =
            registry->recordKeyCombination(shortcut, QStringLiteral("Ctrl+Alt+T"));
        QCOMPARE(recording.outcome, Outcome::taken);
        QCOMPARE(recording.reason,
                 QStringLiteral("This shortcut is already used by another application."));
    }
    QCOMPARE(registry->keyCombination(name), QStringLiteral("Ctrl+Alt+J"));
    QCOMPARE(registry->keyCombination(other), QString());
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+j")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_fired.value(name), 1, 5000);

    // Once the program is gone the combination is free, for any client.
    foreign.reset();
    ForeignClient third(m_display);
    QVERIFY(third.grab(0x74, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));
}

// A combination stored before another client grabbed the same keys is kept after a relaunch but
// flagged.
void TestX11ShortcutRegistry::takenBeforeMoorvaneStarted() {
    {
        const auto first = makeRegistry();
        attach(*first, name);
        QVERIFY(first->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+T")).isRecorded());
    }
    ForeignClient foreign(m_display);
    QVERIFY(foreign.grab(0x74 /* t */, XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1));

    const auto relaunched = makeRegistry();
    // No problem is reported before the action is attached, since nothing is grabbed until then.
    QCOMPARE(relaunched->keyCombinationProblem(name), QString());
    attach(*relaunched, name);
    // Still recorded, and said not to work.
    QCOMPARE(relaunched->keyCombination(name), QStringLiteral("Ctrl+Alt+T"));
    QCOMPARE(relaunched->keyCombinationProblem(name),
             QStringLiteral("Another application took this shortcut before Moorvane started, so "
                            "it does nothing. Record another one, or quit that application and "
                            "start Moorvane again."));

    // Recording a combination that is free clears the problem.
    QVERIFY(relaunched->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+K")).isRecorded());
    QCOMPARE(relaunched->keyCombinationProblem(name), QString());
    QVERIFY(armSentinel(*relaunched));
    QVERIFY(xdotool({QStringLiteral("key"), QStringLiteral("ctrl+alt+k")}));
    QTRY_COMPARE_WITH_TIMEOUT(m_fired.value(name), 1, 5000);
}

void TestX11ShortcutRegistry::takenByAnotherName_data() {
    QTest::addColumn<bool>("otherAttached"); // the other name has its action

    QTest::newRow("grabbed for the other name") << true;
    QTest::newRow("only recorded for the other name") << false;
}

// A clash with another name is found whether or not that name holds a grab, and however the
// combination is spelt. Both names keep their combinations.
void TestX11ShortcutRegistry::takenByAnotherName() {
    QFETCH(bool, otherAttached);
    const auto registry = makeRegistry();
    registry->define(other);
    registry->define(name);
    if (otherAttached) {
        attach(*registry, other);
    }
    attach(*registry, name);
    QVERIFY(registry->recordKeyCombination(other, QStringLiteral("Ctrl+Alt+K")).isRecorded());
    QVERIFY(registry->recordKeyCombination(name, QStringLiteral("Ctrl+Alt+J")).isRecorded());

    for (const QString &sameKeys : {QStringLiteral("Ctrl+Alt+K"), QStringLiteral("alt+ctrl+k")}) {
        const auto recording = registry->recordKeyCombination(name, sameKeys);
        QCOMPARE(recording.outcome, Outcome::taken);
        QCOMPARE(recording.reason,
                 QStringLiteral("This shortcut is already used by another Moorvane shortcut."));
    }
    QCOMPARE(registry->keyCombination(name), QStringLiteral("Ctrl+Alt+J"));
    QCOMPARE(registry->keyCombination(other), QStringLiteral("Ctrl+Alt+K"));
}

void TestX11ShortcutRegistry::withoutDisplay_data() {
    QTest::addColumn<QByteArray>("display"); // what the registry is given; DISPLAY is unset

    QTest::newRow("no display at all") << QByteArray();
    QTest::newRow("display that does not answer") << QByteArray("unix:65000");
    QTest::newRow("malformed display name") << QByteArray("not a display");
}

// DISPLAY is unset so the registry cannot fall back to it. The guard restores DISPLAY afterwards,
// but only if it was set before.
void TestX11ShortcutRegistry::withoutDisplay() {
    QFETCH(QByteArray, display);
    const QByteArray saved = qgetenv("DISPLAY");
    qunsetenv("DISPLAY");
    const auto restore = qScopeGuard([&saved] {
        if (!saved.isNull()) {
            qputenv("DISPLAY", saved);
        }
    });
    // Written straight into the settings under "shortcuts/" plus the name, where the registry
    // reads it.
    m_settings.setValue(QStringLiteral("shortcuts/") + name, QStringLiteral("Ctrl+Alt+K"));
    X11ShortcutRegistry registry(m_settings, display);

    // An unavailable registry still reads and deletes stored combinations. Only recording is
    // refused, with the outcome unavailable and unavailableReason() as the reason.
    QVERIFY(!registry.isAvailable());
    QVERIFY(registry.unavailableReason().contains(QStringLiteral("X display")));
    registry.define(name);
    attach(registry, name);
    QCOMPARE(registry.keyCombination(name), QStringLiteral("Ctrl+Alt+K"));
    const auto recording = registry.recordKeyCombination(name, QStringLiteral("Ctrl+Alt+L"));
    QCOMPARE(recording.outcome, Outcome::unavailable);
    QCOMPARE(recording.reason, registry.unavailableReason());
    QCOMPARE(registry.keyCombination(name), QStringLiteral("Ctrl+Alt+K"));
    registry.removeAction(name);
    registry.reset(name);
    QCOMPARE(registry.keyCombination(name), QString());
}

MOORVANE_TEST_GUILESS_MAIN(TestX11ShortcutRegistry)
#include "tst_x11_shortcut_registry.moc"
