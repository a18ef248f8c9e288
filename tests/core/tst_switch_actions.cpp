/*
 * Tests how SwitchActions behaves against a fake workspace, settings store and dialogs. It covers
 * run(), which takes a dock's tiles, a quit flag and a keep-open list, and the two questions
 * confirmQuitOthers() and chooseOpenTarget(), which answer through callbacks. The fake workspace
 * records every terminate, launch, activate and open request, and each test compares those records
 * with the expected outcome. Quitting spares the own identifier, Finder, application tiles that
 * carry an identifier, keep-open apps, entries with no identifier and entries whose flag is false.
 * Marked tiles are opened from an installed or stored path. An accepted confirmation is remembered
 * under confirmedQuitOthersKey.
 */
#include "core/AppIdentity.h"
#include "core/switching/SwitchActions.h"
#include "fakes/FakeSwitchDialogs.h"
#include "fakes/FakeUserDefaults.h"
#include "fakes/FakeWorkspace.h"
#include "support/TestRegistry.h"

#include <QTest>

using namespace moorvane;
using Running = platform::Workspace::RunningApplication;
using Answer = SwitchDialogs::OpenTargetAnswer;

namespace {

// Identifiers and an install path shared by the tests; each test sets through the fakes which of
// them are running, installed or on the dock.
const QString finder = QStringLiteral("com.apple.finder");
const QString safari = QStringLiteral("com.apple.Safari");
const QString mail = QStringLiteral("com.apple.mail");
const QString textEdit = QStringLiteral("com.apple.TextEdit");
const QString slack = QStringLiteral("com.tinyspeck.slackmacgap");
const QString terminal = QStringLiteral("com.apple.Terminal");
const QString safariPath = QStringLiteral("/Applications/Safari.app");

// Builds a fixed UUID whose last group is n in decimal, zero-padded to 12 digits, so uuid(3) gives
// 00000000-0000-0000-0000-000000000003 and tiles get distinct, repeatable ids.
QUuid uuid(int n) {
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// Application tile with the given identifier and stored path and an empty fourth argument; either
// may be nullopt to model a tile that lacks it.
DockItem app(int n, const std::optional<QString> &identifier,
             const std::optional<QString> &path = std::nullopt) {
    return DockItem::application(uuid(n), identifier, path, std::nullopt);
}

// Application tile with opensWhenUsed set, the mark run() opens apps by, plus an optional stored
// openTarget.
DockItem marked(int n, const std::optional<QString> &identifier, const std::optional<QString> &path,
                const std::optional<QString> &target = std::nullopt) {
    DockItem item = app(n, identifier, path);
    item.opensWhenUsed = true;
    item.openTarget = target;
    return item;
}

// Maps an empty or null string to nullopt, so a data table can use an empty cell for an absent
// identifier, path or reported own identifier.
std::optional<QString> optionalText(const QString &text) {
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// One workspace, settings store and dialog set per test.
struct Fixture {
    fakes::FakeWorkspace workspace;
    fakes::FakeUserDefaults defaults;
    fakes::FakeSwitchDialogs dialogs;
    // Declared after the fakes because members are built in declaration order, and SwitchActions
    // is handed references to the workspace and settings and a pointer to the dialogs.
    SwitchActions actions{workspace, defaults, &dialogs};
};

} // namespace

namespace {

// The answer as far as it has come: none while the question is still open.
std::optional<bool> confirm(SwitchActions &actions) {
    std::optional<bool> answer;
    // answer is filled only if the callback runs before confirmQuitOthers returns, which is why
    // the waiting test registers its own callback rather than using this helper.
    actions.confirmQuitOthers([&answer](bool confirmed) { answer = confirmed; });
    return answer;
}

// Two levels of optional: the outer one is empty while no answer has come, and the inner one is
// empty when the answer is that no target was chosen.
std::optional<std::optional<QString>> choose(SwitchActions &actions) {
    std::optional<std::optional<QString>> answer;
    actions.chooseOpenTarget([&answer](const std::optional<QString> &target) { answer = target; });
    return answer;
}

} // namespace

// QTest runs each private slot as a test function, and a slot ending in _data supplies the rows
// for the slot of the same name.
class TestSwitchActions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void quitOthersSparesWhatMustKeepRunning();
    void ownIdentifierFallsBackToBuiltIn_data();
    void ownIdentifierFallsBackToBuiltIn();
    void onlyApplicationTilesProtect();
    void quittingOffStillOpensMarkedApps();

    void openMarkedApp_data();
    void openMarkedApp();
    void onlyItemsMarkedTrueOpenInDockOrder();

    void confirmQuitOthersAsksUntilAccepted();
    void confirmQuitOthersWaitsForTheAnswer();
    void confirmQuitOthersCancelLeavesKeyOff();
    void confirmQuitOthersTrustsStoredKey();
    void withoutDialogsNothingIsConfirmedOrChosen();

    void chooseOpenTarget_data();
    void chooseOpenTarget();
};

void TestSwitchActions::quitOthersSparesWhatMustKeepRunning() {
    Fixture f;
    f.workspace.setOwnBundleIdentifier(AppIdentity::bundleIdentifier);
    // Ten entries, of which only three identifiers are left to quit: the own identifier, Finder,
    // the entry with a false flag, the one with no identifier, the keep-open app and the dock app
    // are spared, and the duplicate is quit once.
    f.workspace.setRunning({
        {finder, true},
        {AppIdentity::bundleIdentifier, true},
        {mail, true},
        {QStringLiteral("com.apple.Spotlight"), false},
        {std::nullopt, true},
        {slack, true},
        {textEdit, true},
        {safari, true},
        {textEdit, true}, // a second instance
        {terminal, true},
    });

    // Only the first tile has an identifier and protects its app; neither the spacer nor the tile
    // without identifier or path protects anything. Quitting is on, and the third argument keeps
    // one app open.
    f.actions.run({app(1, safari, safariPath), DockItem::spacer(uuid(2)), app(3, std::nullopt)},
                  true, {KeepOpenApp{slack, QStringLiteral("Slack")}});

    // Asked once per application, in the order the system lists them.
    QCOMPARE(f.workspace.terminated(), (QList<QString>{mail, textEdit, terminal}));
    // No tile is marked opensWhenUsed, so nothing is launched or brought forward.
    QVERIFY(f.workspace.launched().isEmpty());
    QVERIFY(f.workspace.activated().isEmpty());
}

void TestSwitchActions::ownIdentifierFallsBackToBuiltIn_data() {
    QTest::addColumn<QString>("reported"); // empty: not running from a bundle
    QTest::addColumn<QList<QString>>("expected");

    // When the workspace reports devBuild as its own identifier, the built-in identifier is quit
    // like any other app; when nothing is reported, the built-in one is spared and devBuild is
    // quit.
    const QString devBuild = QStringLiteral("app.moorvane.Moorvane.dev");
    QTest::newRow("bundle identifier reported")
        << devBuild << QList<QString>{AppIdentity::bundleIdentifier};
    QTest::newRow("no bundle: built-in identifier") << QString() << QList<QString>{devBuild};
}

void TestSwitchActions::ownIdentifierFallsBackToBuiltIn() {
    QFETCH(QString, reported);
    QFETCH(QList<QString>, expected);

    Fixture f;
    // The empty cell becomes nullopt, the case where no own identifier is reported.
    f.workspace.setOwnBundleIdentifier(optionalText(reported));
    f.workspace.setRunning({{AppIdentity::bundleIdentifier, true},
                            {QStringLiteral("app.moorvane.Moorvane.dev"), true}});
    // An empty dock and no keep-open apps leave only the own-identifier rule to decide which of
    // the two entries survives.
    f.actions.run({}, true, {});
    QCOMPARE(f.workspace.terminated(), expected);
}

void TestSwitchActions::onlyApplicationTilesProtect() {
    // TextEdit sits in the dock only as a file next to the documents, which is no reason to
    // keep it running; and neither a stray identifier on a spacer nor an application tile's
    // stored path stands in for the tile's own identifier.
    Fixture f;
    f.workspace.setRunning({{textEdit, true}, {terminal, true}, {safari, true}});
    DockItem strayedSpacer = DockItem::spacer(uuid(1));
    // A spacer given an identifier anyway; the expected result still quits that app, so the
    // identifier counts only on application tiles.
    strayedSpacer.bundleIdentifier = terminal;

    f.actions.run({strayedSpacer,
                   app(2, std::nullopt, QStringLiteral("/System/Applications/TextEdit.app")),
                   app(3, safari)},
                  true, {});

    // The order follows the running list, not the dock.
    QCOMPARE(f.workspace.terminated(), (QList<QString>{textEdit, terminal}));
}

void TestSwitchActions::quittingOffStillOpensMarkedApps() {
    Fixture f;
    f.workspace.setRunning({{mail, true}, {terminal, true}});
    // The marked tile has no stored path, so the only path a launch can use is this installed one.
    f.workspace.install(safari, safariPath);

    // Quitting is off (false), yet marked tiles are still opened.
    f.actions.run({marked(1, safari, std::nullopt)}, false, {});

    QVERIFY(f.workspace.terminated().isEmpty());
    QCOMPARE(f.workspace.launched(), QList<QString>{safariPath});
}

void TestSwitchActions::openMarkedApp_data() {
    QTest::addColumn<QString>("identifier");    // empty: the tile has none
    QTest::addColumn<QString>("storedPath");    // empty: none stored
    QTest::addColumn<QString>("installedPath"); // empty: not installed
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("target"); // null: no target
    // What the workspace was asked, as "launch <path>", "activate <id>" or "open <url> <path>".
    QTest::addColumn<QString>("expected");

    // This stored path differs from the installed one, so every row shows which of the two was
    // used.
    const QString stored = QStringLiteral("/Users/me/Applications/Safari.app");
    const QString page = QStringLiteral("https://example.com/");

    // Rules the rows fix: a running app with no usable target is only activated by identifier; a
    // usable target is opened with the app's path whether or not the app runs; an installed path
    // beats a stored one; with neither path, nothing is requested.
    QTest::newRow("running without target: brought forward only")
        << safari << stored << safariPath << true << QString()
        << QStringLiteral("activate ") + safari;
    QTest::newRow("running with target: target opened")
        << safari << stored << safariPath << true << page
        << QStringLiteral("open %1 %2").arg(page, safariPath);
    QTest::newRow("not running with target: target opened")
        << safari << stored << safariPath << false << page
        << QStringLiteral("open %1 %2").arg(page, safariPath);
    // Leading spaces and a trailing newline are stripped before the target is used.
    QTest::newRow("trimmed target") << safari << stored << safariPath << false
                                    << QStringLiteral("  ") + page + QStringLiteral("\n")
                                    << QStringLiteral("open %1 %2").arg(page, safariPath);
    // A folder path target becomes a file URL; the space shows as %20 because URLs are printed
    // FullyEncoded, while the app path is printed unencoded.
    QTest::newRow("folder target opened with the app")
        << QStringLiteral("com.microsoft.VSCode") << QString()
        << QStringLiteral("/Applications/Visual Studio Code.app") << true
        << QStringLiteral("/Users/me/My Projects")
        << QStringLiteral("open file:///Users/me/My%20Projects /Applications/Visual Studio "
                          "Code.app");
    // example.com here, and mailto:x in the next row, are treated as if no target were set.
    QTest::newRow("unusable target, running: brought forward")
        << safari << stored << safariPath << true << QStringLiteral("example.com")
        << QStringLiteral("activate ") + safari;
    QTest::newRow("unusable target, not running: launched")
        << safari << stored << safariPath << false << QStringLiteral("mailto:x")
        << QStringLiteral("launch ") + safariPath;
    QTest::newRow("installed path beats stored path")
        << safari << stored << safariPath << false << QString()
        << QStringLiteral("launch ") + safariPath;
    QTest::newRow("not installed: stored path") << safari << stored << QString() << false
                                                << QString() << QStringLiteral("launch ") + stored;
    QTest::newRow("target opened with the stored path")
        << safari << stored << QString() << true << page
        << QStringLiteral("open %1 %2").arg(page, stored);
    // With no identifier and nothing installed, the stored path is used for the launch.
    QTest::newRow("no identifier: launched from stored path")
        << QString() << stored << QString() << false << QString()
        << QStringLiteral("launch ") + stored;
    // Running and with a target, but with no path to open it with: the tile is skipped and the
    // workspace gets no request.
    QTest::newRow("no path at all: passed over even when running")
        << safari << QString() << QString() << true << page << QString();
}

void TestSwitchActions::openMarkedApp() {
    QFETCH(QString, identifier);
    QFETCH(QString, storedPath);
    QFETCH(QString, installedPath);
    QFETCH(bool, running);
    QFETCH(QString, target);
    QFETCH(QString, expected);

    Fixture f;
    // install is called only when a path is given, so an empty cell means the identifier has no
    // installed app.
    if (!installedPath.isEmpty())
        f.workspace.install(identifier, installedPath);
    // The identifier is listed twice, and the single expected activate shows that it is still
    // asked for only once.
    if (running)
        f.workspace.setRunning({{mail, true}, {identifier, true}, {identifier, true}});
    // isNull rather than isEmpty: a null cell means no stored target, while any other string,
    // including a padded one, is stored as given.
    const std::optional<QString> storedTarget =
        target.isNull() ? std::nullopt : std::optional<QString>(target);

    f.actions.run({marked(1, optionalText(identifier), optionalText(storedPath), storedTarget)},
                  false, {});

    // Requests of every kind go into one list, so a row fails if anything besides its single
    // expected request was made.
    QStringList requests;
    for (const QString &path : f.workspace.launched())
        requests.append(QStringLiteral("launch ") + path);
    for (const QString &activated : f.workspace.activated())
        requests.append(QStringLiteral("activate ") + activated);
    for (const auto &[url, path] : f.workspace.opened())
        requests.append(QStringLiteral("open %1 %2").arg(url.toString(QUrl::FullyEncoded), path));
    // An empty expected cell stands for no request at all.
    QCOMPARE(requests, expected.isEmpty() ? QStringList() : QStringList{expected});
    QVERIFY(f.workspace.terminated().isEmpty());
}

void TestSwitchActions::onlyItemsMarkedTrueOpenInDockOrder() {
    Fixture f;
    const QString mailPath = QStringLiteral("/System/Applications/Mail.app");
    const QString terminalPath = QStringLiteral("/System/Applications/Utilities/Terminal.app");
    // Not marked at all, so opensWhenUsed keeps its default.
    DockItem unmarked = app(2, textEdit, QStringLiteral("/System/Applications/TextEdit.app"));
    DockItem markedFalse = app(3, slack, QStringLiteral("/Applications/Slack.app"));
    // Explicitly marked false; together with the unmarked tile, this shows that only a true mark
    // opens an app.
    markedFalse.opensWhenUsed = false;
    DockItem markedSpacer = DockItem::spacer(uuid(4));
    // A spacer that is marked and has a bookmarkPath is still not opened.
    markedSpacer.opensWhenUsed = true;
    markedSpacer.bookmarkPath = QStringLiteral("/Applications/Spacer.app");

    // Nothing is installed or running, so each marked application tile is launched from its stored
    // path, in dock order.
    f.actions.run({marked(1, terminal, terminalPath), unmarked, markedFalse, markedSpacer,
                   marked(5, mail, mailPath)},
                  false, {});

    QCOMPARE(f.workspace.launched(), (QList<QString>{terminalPath, mailPath}));
    QVERIFY(f.workspace.activated().isEmpty());
    QVERIFY(f.workspace.opened().isEmpty());
}

void TestSwitchActions::confirmQuitOthersAsksUntilAccepted() {
    Fixture f;
    f.dialogs.setQuitOthersAnswer(true);

    // The fake answers at once, so the callback runs before confirm returns, and the acceptance is
    // stored under confirmedQuitOthersKey.
    QCOMPARE(confirm(f.actions), std::optional<bool>(true));
    QCOMPARE(f.dialogs.quitOthersAsked(), 1);
    QCOMPARE(f.defaults.value(SwitchActions::confirmedQuitOthersKey), QVariant(true));

    // Turning quitting on again later needs no second confirmation.
    f.dialogs.setQuitOthersAnswer(false);
    // The stored key answers true without asking, so the refusal now set on the fake is never
    // consulted and the count stays at 1.
    QCOMPARE(confirm(f.actions), std::optional<bool>(true));
    QCOMPARE(f.dialogs.quitOthersAsked(), 1);
}

void TestSwitchActions::confirmQuitOthersWaitsForTheAnswer() {
    Fixture f;
    f.dialogs.setQuitOthersAnswer(true);
    // With answers held, the question is recorded but the callback waits until answerHeld().
    f.dialogs.holdAnswers(true);
    // answer lives in this scope, so it still exists when the held callback runs.
    std::optional<bool> answer;
    f.actions.confirmQuitOthers([&answer](bool confirmed) { answer = confirmed; });
    QCOMPARE(f.dialogs.quitOthersAsked(), 1);
    // Nothing is decided, nor stored, while the question is open.
    QCOMPARE(answer, std::nullopt);
    QVERIFY(!f.defaults.value(SwitchActions::confirmedQuitOthersKey).isValid());
    // Releasing the answer runs the callback, and only then is the key stored.
    f.dialogs.answerHeld();
    QCOMPARE(answer, std::optional<bool>(true));
    QCOMPARE(f.defaults.value(SwitchActions::confirmedQuitOthersKey), QVariant(true));
}

void TestSwitchActions::confirmQuitOthersCancelLeavesKeyOff() {
    Fixture f;
    f.dialogs.setQuitOthersAnswer(false);

    // A refusal reaches the callback as false and leaves the key unset or false; the read uses
    // false as the default.
    QCOMPARE(confirm(f.actions), std::optional<bool>(false));
    QVERIFY(!f.defaults.boolValue(SwitchActions::confirmedQuitOthersKey, false));

    // A cancelled confirmation is asked again next time, and an acceptance then sticks.
    f.dialogs.setQuitOthersAnswer(true);
    QCOMPARE(confirm(f.actions), std::optional<bool>(true));
    // Two questions in total, because the cancel stored nothing that could skip the second one.
    QCOMPARE(f.dialogs.quitOthersAsked(), 2);
    QVERIFY(f.defaults.boolValue(SwitchActions::confirmedQuitOthersKey, false));
}

void TestSwitchActions::confirmQuitOthersTrustsStoredKey() {
    Fixture f;
    // A key set beforehand answers true at once, and no dialog is shown.
    f.defaults.setValue(SwitchActions::confirmedQuitOthersKey, true);
    QCOMPARE(confirm(f.actions), std::optional<bool>(true));
    QCOMPARE(f.dialogs.quitOthersAsked(), 0);

    // A stored false is no confirmation: the dialog is asked, and with no answer configured on the
    // fake, the test expects false.
    f.defaults.setValue(SwitchActions::confirmedQuitOthersKey, false);
    QCOMPARE(confirm(f.actions), std::optional<bool>(false));
    QCOMPARE(f.dialogs.quitOthersAsked(), 1);
}

void TestSwitchActions::withoutDialogsNothingIsConfirmedOrChosen() {
    fakes::FakeWorkspace workspace;
    fakes::FakeUserDefaults defaults;
    // nullptr dialogs: there is nobody to ask.
    SwitchActions actions(workspace, defaults, nullptr);

    // Without dialogs, the confirmation is refused at once and nothing is stored.
    QCOMPARE(confirm(actions), std::optional<bool>(false));
    QVERIFY(!defaults.value(SwitchActions::confirmedQuitOthersKey).isValid());
    // chooseOpenTarget still answers at once, with no target: the outer optional is set and the
    // inner one is empty.
    QCOMPARE(choose(actions), std::make_optional(std::optional<QString>()));

    // An earlier acceptance still counts.
    defaults.setValue(SwitchActions::confirmedQuitOthersKey, true);
    QCOMPARE(confirm(actions), std::optional<bool>(true));
}

void TestSwitchActions::chooseOpenTarget_data() {
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // null: no target

    // The choice goes through the data table as an int and is cast back to Answer::Choice in the
    // test.
    const int address = static_cast<int>(Answer::Choice::address);
    const int file = static_cast<int>(Answer::Choice::fileOrFolder);
    const int cancelled = static_cast<int>(Answer::Choice::cancelled);

    QTest::newRow("address normalised") << address << QStringLiteral("  example.com/docs \n")
                                        << QStringLiteral("https://example.com/docs");
    QTest::newRow("full address kept") << address << QStringLiteral("http://localhost:8080")
                                       << QStringLiteral("http://localhost:8080");
    QTest::newRow("rejected address") << address << QStringLiteral("not an address") << QString();
    QTest::newRow("bare word rejected") << address << QStringLiteral("intranet") << QString();
    QTest::newRow("empty address") << address << QString() << QString();
    // A file or folder choice comes back as the plain path, spaces included, not as a URL.
    QTest::newRow("folder") << file << QStringLiteral("/Users/me/My Projects")
                            << QStringLiteral("/Users/me/My Projects");
    QTest::newRow("panel closed without a choice") << file << QString() << QString();
    // Cancelling discards whatever text was typed.
    QTest::newRow("cancelled with text typed")
        << cancelled << QStringLiteral("example.com") << QString();
}

void TestSwitchActions::chooseOpenTarget() {
    QFETCH(int, choice);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    Fixture f;
    // Each row sets one answer, which the fake returns at once.
    f.dialogs.setOpenTargetAnswer({static_cast<Answer::Choice>(choice), text});

    const std::optional<std::optional<QString>> answer = choose(f.actions);
    QCOMPARE(f.dialogs.openTargetAsked(), 1);
    // The answer must have arrived before choose returned.
    QVERIFY(answer);
    const std::optional<QString> chosen = *answer;
    // A null expected cell means no target; otherwise the chosen text must match exactly.
    QCOMPARE(chosen.has_value(), !expected.isNull());
    if (chosen)
        QCOMPARE(*chosen, expected);
}

MOORVANE_TEST_GUILESS_MAIN(TestSwitchActions)
#include "tst_switch_actions.moc"
