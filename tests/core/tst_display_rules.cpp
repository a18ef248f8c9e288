/*
 * Tests how connected displays become rules for choosing a dock. DisplayIdentity builds a key from
 * a display's three numbers. DisplaySetKey::make sorts and joins those keys into one key for the
 * whole set, and DisplayRuleResolver finds the rule for a set key or adds one. DisplaySetTracker
 * reports whether a set key differs from the last one it saw. DisplayWatcher joins these together:
 * it reads the displays from a source, keeps a tracker, and on each change notice fetches the
 * rules through one callback and asks for a switch through another. The pure functions come first,
 * then the watcher running over a fake display source.
 */
#include "core/displays/DisplayIdentity.h"
#include "core/displays/DisplayRuleResolver.h"
#include "core/displays/DisplaySetKey.h"
#include "core/displays/DisplaySetTracker.h"
#include "core/displays/DisplayWatcher.h"
#include "fakes/FakeDisplaySource.h"
#include "support/TestRegistry.h"

#include <QSet>
#include <QTest>
#include <memory>

using namespace moorvane;
using platform::ConnectedDisplay;

// QTest data columns and QFETCH only accept registered metatypes, so each custom or std::optional
// type used as a column is declared here.
Q_DECLARE_METATYPE(moorvane::DisplayIdentity)
Q_DECLARE_METATYPE(moorvane::DisplayRule)
Q_DECLARE_METATYPE(moorvane::platform::ConnectedDisplay)
Q_DECLARE_METATYPE(std::optional<QUuid>)
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// This is the largest quint32. It shows that key() prints the numbers as unsigned; a signed print
// would give -1.
constexpr quint32 maxNumber = 4294967295U;

QUuid uuid(int n) {
    // Pads n to twelve decimal digits as the last UUID group, e.g. uuid(101) gives
    // 00000000-0000-0000-0000-000000000101, so small distinct numbers give distinct, readable ids.
    return QUuid(QStringLiteral("00000000-0000-0000-0000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

// Numbers as real monitors report them.
ConnectedDisplay builtIn() {
    // The serial here is 0, the case key_data checks is written as a literal 0.
    return {1552, 41011, 0, QStringLiteral("Built-in Retina Display")};
}
ConnectedDisplay dell() {
    return {4268, 41234, 810961228, QStringLiteral("DELL U2720Q")};
}
ConnectedDisplay lg() {
    return {7789, 23305, 1, QStringLiteral("LG UltraFine")};
}

// The keys are written out by hand in vendor-model-serial form, so the tests compare against fixed
// text instead of calling key(), and a change in the format shows up.
const QString builtInKey = QStringLiteral("1552-41011-0");
const QString dellKey = QStringLiteral("4268-41234-810961228");
const QString lgKey = QStringLiteral("7789-23305-1");
// The laptop with the deskKey's monitor.
const QString deskKey = builtInKey + QLatin1Char('|') + dellKey;

// Copies all four fields, the name included, from a connected display.
DisplayIdentity identity(const ConnectedDisplay &display) {
    return {display.vendor, display.model, display.serial, display.name};
}
DisplayIdentity named(const QString &name) {
    // The numbers are fixed, so two identities made here differ only in their name.
    return {1, 2, 3, name};
}

// Fields are filled in aggregate order: rule id, set key, set name, dock id. The set name defaults
// to Desk so most rows can leave it out.
DisplayRule rule(int id, const QString &setKey, const QUuid &profile,
                 const QString &setName = QStringLiteral("Desk")) {
    return {uuid(id), setKey, setName, profile};
}

// These are the dock ids the watcher tests expect to reach the switch callback. They are kept
// apart from the rule ids 1 to 4 used next to them, so a rule id passed by mistake would not
// match.
const QUuid deskDock = uuid(101);
const QUuid laptopDock = uuid(102);
const QUuid twinDock = uuid(103);
const QUuid emptyDock = uuid(104);

// A watcher over fake screens whose rules a test may change at any time and which records
// every switch it asks for.
struct WatcherRig {
    fakes::FakeDisplaySource source;
    QList<DisplayRule> rules;
    QList<QUuid> switched;
    // Another dock is being applied: switches are refused.
    bool busy = false;
    // Declared last so that source, rules, switched and busy are already built when the watcher
    // is, and so that it is destroyed before them. The rules lambda returns the list as it is at
    // call time, which lets a test change the rules after start.
    std::unique_ptr<DisplayWatcher> watcher = std::make_unique<DisplayWatcher>(
        source, [this] { return rules; },
        [this](const QUuid &id) {
            // While busy, the switch callback records nothing and returns false, which the watcher
            // sees as a refusal.
            if (!busy)
                switched.append(id);
            return !busy;
        });

    // The displays are set in the body, after the watcher exists, so whatever the watcher knows
    // about them must be read at start or later.
    explicit WatcherRig(const QList<ConnectedDisplay> &displays) { source.setDisplays(displays); }
};

} // namespace

class TestDisplayRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void key_data();
    void key();
    void nameIsOutsideTheKeyButInsideEquality();
    void currentKeepsTheSystemsOrder();
    void setKey_data();
    void setKey();
    void readableName_data();
    void readableName();
    void profileID_data();
    void profileID();
    void upsert_data();
    void upsert();
    void tracker_data();
    void tracker();

    // From here on the tests drive DisplayWatcher through WatcherRig; the tests above call pure
    // functions directly.
    void startRecordsWithoutSwitching();
    void change_data();
    void change();
    void unpluggingWithoutRuleKeepsDockAndReplugSwitchesBack();
    void aChangeRefusedAsBusyIsRetried_data();
    void aChangeRefusedAsBusyIsRetried();
    void applyForCurrentDisplays_data();
    void applyForCurrentDisplays();
    void secondStartChangesNothing();
    void destroyedWatcherIsNoLongerCalled();
};

void TestDisplayRules::key_data() {
    QTest::addColumn<DisplayIdentity>("display");
    QTest::addColumn<QString>("expected");

    // For example, the desk monitor's numbers print as 4268-41234-810961228.
    QTest::newRow("decimal, joined with dashes") << identity(dell()) << dellKey;
    QTest::newRow("no serial number is written as 0") << identity(builtIn()) << builtInKey;
    // Every number zero and an empty name still give three fields, 0-0-0.
    QTest::newRow("all zero") << DisplayIdentity{0, 0, 0, {}} << QStringLiteral("0-0-0");
    QTest::newRow("no leading zeros, no hexadecimal")
        << DisplayIdentity{7, 16, 255, {}} << QStringLiteral("7-16-255");
    QTest::newRow("largest numbers stay unsigned")
        << DisplayIdentity{maxNumber, maxNumber, maxNumber, {}}
        << QStringLiteral("4294967295-4294967295-4294967295");
    // The name even contains a dash, yet it never reaches the key.
    QTest::newRow("the name is not part of it")
        << DisplayIdentity{1, 2, 3, QStringLiteral("Studio Display - 2")}
        << QStringLiteral("1-2-3");
}

void TestDisplayRules::key() {
    QFETCH(DisplayIdentity, display);
    QFETCH(QString, expected);
    QCOMPARE(display.key(), expected);
}

void TestDisplayRules::nameIsOutsideTheKeyButInsideEquality() {
    const DisplayIdentity english = named(QStringLiteral("Color LCD"));
    const DisplayIdentity french = named(QStringLiteral("Écran couleur"));

    // The two identities share numbers but not names, so their keys match while the values differ.
    QCOMPARE(english.key(), french.key());
    QVERIFY(english != french);
    // The three inserts hold english twice, so two elements remain. This shows that equality and
    // hashing both include the name.
    QCOMPARE(QSet<DisplayIdentity>({english, french, english}).size(), 2);
    // Equal values must hash alike under the same seed, here 7, or QSet would fail to merge them.
    QCOMPARE(qHash(english, 7), qHash(named(QStringLiteral("Color LCD")), 7));
}

void TestDisplayRules::currentKeepsTheSystemsOrder() {
    fakes::FakeDisplaySource source;
    // An empty source gives an empty list, not an error.
    QCOMPARE(DisplayIdentity::current(source), QList<DisplayIdentity>{});

    source.setDisplays({lg(), builtIn(), dell()});
    // current() keeps the source's order; only DisplaySetKey::make sorts.
    QCOMPARE(DisplayIdentity::current(source),
             (QList{identity(lg()), identity(builtIn()), identity(dell())}));
}

void TestDisplayRules::setKey_data() {
    QTest::addColumn<QList<DisplayIdentity>>("displays");
    QTest::addColumn<QString>("expected");

    const DisplayIdentity twelve{12, 1, 1, QStringLiteral("A")};
    const DisplayIdentity nine{9, 1, 1, QStringLiteral("B")};

    // No displays give an empty QString with no separators.
    QTest::newRow("no displays") << QList<DisplayIdentity>{} << QString();
    QTest::newRow("one display") << QList{identity(dell())} << dellKey;
    // Keys sort as strings, e.g. 1552-… before 4268-… before 7789-…, whatever order the displays
    // come in.
    QTest::newRow("sorted") << QList{identity(lg()), identity(builtIn()), identity(dell())}
                            << deskKey + QLatin1Char('|') + lgKey;
    QTest::newRow("same set in the other order")
        << QList{identity(dell()), identity(lg()), identity(builtIn())}
        << deskKey + QLatin1Char('|') + lgKey;
    // Plain string comparison puts 12-1-1 before 9-1-1, because the character 1 sorts before 9.
    QTest::newRow("string order, not numeric")
        << QList{nine, twelve} << QStringLiteral("12-1-1|9-1-1");
    // Sorted by name, A would put 2-0-0 first; sorted by key, 1-0-0 comes first.
    QTest::newRow("names do not order the keys")
        << QList{DisplayIdentity{2, 0, 0, QStringLiteral("A")},
                 DisplayIdentity{1, 0, 0, QStringLiteral("B")}}
        << QStringLiteral("1-0-0|2-0-0");
    // Duplicate keys are kept, not merged, so two identical monitors give a different set from
    // one.
    QTest::newRow("two identical monitors appear twice")
        << QList{identity(dell()), identity(builtIn()), identity(dell())}
        << deskKey + QLatin1Char('|') + dellKey;
}

void TestDisplayRules::setKey() {
    QFETCH(QList<DisplayIdentity>, displays);
    QFETCH(QString, expected);
    QCOMPARE(DisplaySetKey::make(displays), expected);
}

void TestDisplayRules::readableName_data() {
    QTest::addColumn<QList<DisplayIdentity>>("displays");
    QTest::addColumn<QString>("expected");

    // An empty list gives the fixed text No display instead of an empty string.
    QTest::newRow("no displays") << QList<DisplayIdentity>{} << QStringLiteral("No display");
    QTest::newRow("one display") << QList{identity(dell())} << QStringLiteral("DELL U2720Q");
    // Names are sorted, not keys, and joined with space-plus-space.
    QTest::newRow("sorted, joined with plus")
        << QList{identity(lg()), identity(dell()), identity(builtIn())}
        << QStringLiteral("Built-in Retina Display + DELL U2720Q + LG UltraFine");
    // The comparison is by character code and case-sensitive: L (0x4C) sorts before d (0x64).
    QTest::newRow("capitals before small letters, whatever the locale")
        << QList{named(QStringLiteral("dell")), named(QStringLiteral("LG"))}
        << QStringLiteral("LG + dell");
    QTest::newRow("twins are both named")
        << QList{identity(dell()), identity(dell())} << QStringLiteral("DELL U2720Q + DELL U2720Q");
    // An empty name sorts before every other name, so the result starts with the separator.
    QTest::newRow("an unnamed display still counts")
        << QList{named(QStringLiteral("Projector")), named(QString())}
        << QStringLiteral(" + Projector");
}

void TestDisplayRules::readableName() {
    QFETCH(QList<DisplayIdentity>, displays);
    QFETCH(QString, expected);
    QCOMPARE(DisplaySetKey::readableName(displays), expected);
}

void TestDisplayRules::profileID_data() {
    QTest::addColumn<QList<DisplayRule>>("rules");
    QTest::addColumn<QString>("key");
    QTest::addColumn<std::optional<QUuid>>("expected");

    QTest::newRow("no rules") << QList<DisplayRule>{} << deskKey << std::optional<QUuid>();
    // Only a rule whose set key equals the whole key matches.
    QTest::newRow("exact match") << QList{rule(1, builtInKey, uuid(10)), rule(2, deskKey, uuid(20))}
                                 << deskKey << std::optional<QUuid>(uuid(20));
    // Two rules share deskKey; the one earlier in the list wins, giving uuid(20) rather than
    // uuid(30).
    QTest::newRow("first match wins")
        << QList{rule(1, lgKey, uuid(10)), rule(2, deskKey, uuid(20)), rule(3, deskKey, uuid(30))}
        << deskKey << std::optional<QUuid>(uuid(20));
    // The key is never split, so a rule for one display of the set does not match.
    QTest::newRow("a part of the set is not the set")
        << QList{rule(1, builtInKey, uuid(10))} << deskKey << std::optional<QUuid>();
    QTest::newRow("more than the set is not the set")
        << QList{rule(1, deskKey, uuid(10))} << builtInKey << std::optional<QUuid>();
    // One copy of a monitor's key is not the key of two identical monitors.
    QTest::newRow("one of twins is not both")
        << QList{rule(1, dellKey, uuid(10))} << dellKey + QLatin1Char('|') + dellKey
        << std::optional<QUuid>();
    // The empty key of no displays matches only a rule whose set key is also empty.
    QTest::newRow("no displays can have a rule")
        << QList{rule(1, deskKey, uuid(10)), rule(2, QString(), uuid(20))} << QString()
        << std::optional<QUuid>(uuid(20));
}

void TestDisplayRules::profileID() {
    QFETCH(QList<DisplayRule>, rules);
    QFETCH(QString, key);
    QFETCH(std::optional<QUuid>, expected);
    QCOMPARE(DisplayRuleResolver::profileID(key, rules), expected);
}

void TestDisplayRules::upsert_data() {
    QTest::addColumn<QList<DisplayRule>>("rules");
    QTest::addColumn<DisplayRule>("added");
    QTest::addColumn<QList<DisplayRule>>("expected");

    const QString home = QStringLiteral("Home");
    const QString office = QStringLiteral("Office");

    // Into an empty list the rule is simply appended.
    QTest::newRow("first rule") << QList<DisplayRule>{} << rule(1, dellKey, uuid(10))
                                << QList{rule(1, dellKey, uuid(10))};
    QTest::newRow("a new set goes last")
        << QList{rule(1, dellKey, uuid(10)), rule(2, lgKey, uuid(20))}
        << rule(3, builtInKey, uuid(30))
        << QList{rule(1, dellKey, uuid(10)), rule(2, lgKey, uuid(20)),
                 rule(3, builtInKey, uuid(30))};
    // The matching rule at index 1 keeps its own id and place and takes the new dock uuid(90) and
    // the name Office; the added rule's id 9 is dropped.
    QTest::newRow("a known set keeps its id and place, takes dock and name")
        << QList{rule(1, lgKey, uuid(10), home), rule(2, dellKey, uuid(20), home),
                 rule(3, builtInKey, uuid(30))}
        << rule(9, dellKey, uuid(90), office)
        << QList{rule(1, lgKey, uuid(10), home), rule(2, dellKey, uuid(90), office),
                 rule(3, builtInKey, uuid(30))};
    // The search stops at the first rule with the key; the second duplicate keeps uuid(20) and
    // Home.
    QTest::newRow("only the first of duplicates changes")
        << QList{rule(1, dellKey, uuid(10), home), rule(2, dellKey, uuid(20), home)}
        << rule(9, dellKey, uuid(90), office)
        << QList{rule(1, dellKey, uuid(90), office), rule(2, dellKey, uuid(20), home)};
    // dellKey|dellKey is not dellKey, so the twin rule is appended and the single-monitor rule
    // stays.
    QTest::newRow("twins are a set of their own")
        << QList{rule(1, dellKey, uuid(10))}
        << rule(2, dellKey + QLatin1Char('|') + dellKey, uuid(20))
        << QList{rule(1, dellKey, uuid(10)),
                 rule(2, dellKey + QLatin1Char('|') + dellKey, uuid(20))};
}

void TestDisplayRules::upsert() {
    QFETCH(QList<DisplayRule>, rules);
    QFETCH(DisplayRule, added);
    QFETCH(QList<DisplayRule>, expected);
    // The added rule is the first argument and the list the second; the result is a new list
    // compared as a whole.
    QCOMPARE(DisplayRuleResolver::upsert(added, rules), expected);
}

void TestDisplayRules::tracker_data() {
    QTest::addColumn<std::optional<QString>>("resetTo");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QList<bool>>("expected");

    const QString none;

    // A fresh tracker has no last key, so the first key it sees is always a change.
    QTest::newRow("the first key is a change")
        << std::optional<QString>() << QStringList{deskKey} << QList{true};
    // An empty key is still a key: the first empty key is a change, the second is not.
    QTest::newRow("even when there are no displays")
        << std::optional<QString>() << QStringList{none, none} << QList{true, false};
    QTest::newRow("the same key again is no change")
        << std::optional<QString>() << QStringList{deskKey, deskKey, deskKey}
        << QList{true, false, false};
    // Only the last key is compared, not the history, so A, B, A gives three changes.
    QTest::newRow("going back is a change")
        << std::optional<QString>() << QStringList{deskKey, builtInKey, deskKey}
        << QList{true, true, true};
    // reset() records a key without reporting it, so seeing that key next is no change.
    QTest::newRow("the key it was reset to is no change")
        << std::optional<QString>(deskKey) << QStringList{deskKey, builtInKey}
        << QList{false, true};
    QTest::newRow("resetting to no displays")
        << std::optional<QString>(none) << QStringList{none, deskKey} << QList{false, true};
}

void TestDisplayRules::tracker() {
    QFETCH(std::optional<QString>, resetTo);
    QFETCH(QStringList, keys);
    QFETCH(QList<bool>, expected);

    DisplaySetTracker tracker;
    // Before any reset or isChange, lastKey is nullopt, which is distinct from an empty key.
    QCOMPARE(tracker.lastKey(), std::optional<QString>());
    if (resetTo) {
        tracker.reset(*resetTo);
        QCOMPARE(tracker.lastKey(), resetTo);
    }
    QList<bool> changes;
    for (const QString &key : std::as_const(keys)) {
        changes.append(tracker.isChange(key));
        // isChange records the key whether or not it reports a change.
        QCOMPARE(tracker.lastKey(), std::optional<QString>(key));
    }
    QCOMPARE(changes, expected);
}

void TestDisplayRules::startRecordsWithoutSwitching() {
    WatcherRig rig({builtIn(), dell()});
    rig.rules = {rule(1, deskKey, deskDock)};

    QVERIFY(!rig.watcher->isStarted());
    // A rule matches the starting set, yet start only records the key and installs the change
    // handler; it does not switch.
    rig.watcher->start();

    QVERIFY(rig.watcher->isStarted());
    QVERIFY(rig.switched.isEmpty());
    QCOMPARE(rig.watcher->tracker().lastKey(), std::optional<QString>(deskKey));
    QVERIFY(rig.source.hasChangeHandler());
}

void TestDisplayRules::change_data() {
    QTest::addColumn<QList<ConnectedDisplay>>("before");
    QTest::addColumn<QList<ConnectedDisplay>>("after");
    QTest::addColumn<QList<QUuid>>("expected");

    // Going from the built-in screen to deskKey finds the desk rule.
    QTest::newRow("plugging in the deskKey's monitor switches once")
        << QList{builtIn()} << QList{builtIn(), dell()} << QList{deskDock};
    QTest::newRow("unplugging it switches to the laptop's dock")
        << QList{builtIn(), dell()} << QList{builtIn()} << QList{laptopDock};
    // Same displays before and after: the key is unchanged, so no switch happens.
    QTest::newRow("a new resolution leaves the set as it was")
        << QList{builtIn(), dell()} << QList{builtIn(), dell()} << QList<QUuid>{};
    // Reordering does not change the key, because make() sorts.
    QTest::newRow("a new arrangement leaves the set as it was")
        << QList{builtIn(), dell()} << QList{dell(), builtIn()} << QList<QUuid>{};
    // Same numbers under a new name give the same key.
    QTest::newRow("a renamed display is the same display")
        << QList{builtIn()}
        << QList{ConnectedDisplay{1552, 41011, 0, QStringLiteral("Écran Retina intégré")}}
        << QList<QUuid>{};
    // builtIn plus the third monitor has no rule; nothing switches, yet the tracker still takes
    // the new key.
    QTest::newRow("a set without a rule keeps the dock")
        << QList{builtIn()} << QList{builtIn(), lg()} << QList<QUuid>{};
    // Three displays with twins form deskKey|dellKey, matched only by the twin rule.
    QTest::newRow("a second identical monitor is another set")
        << QList{builtIn(), dell()} << QList{builtIn(), dell(), dell()} << QList{twinDock};
    // The empty key of no displays matches rule 4, whose set key is empty.
    QTest::newRow("closing the lid on the last screen")
        << QList{builtIn()} << QList<ConnectedDisplay>{} << QList{emptyDock};
}

void TestDisplayRules::change() {
    QFETCH(QList<ConnectedDisplay>, before);
    QFETCH(QList<ConnectedDisplay>, after);
    QFETCH(QList<QUuid>, expected);

    WatcherRig rig(before);
    rig.watcher->start();
    // Saved after start: every change must read the rules afresh.
    rig.rules = {rule(1, builtInKey, laptopDock), rule(2, deskKey, deskDock),
                 rule(3, deskKey + QLatin1Char('|') + dellKey, twinDock),
                 rule(4, QString(), emptyDock)};

    // changeDisplays both replaces the displays and sends a notice, as the unplug test below
    // relies on. The extra notices must not switch again, since the tracker reports no change.
    rig.source.changeDisplays(after);
    // The system sends several notices for one change.
    rig.source.notifyChange();
    rig.source.notifyChange();

    QCOMPARE(rig.switched, expected);
    // After the notices, the tracker holds the key of the displays now present, whether or not a
    // rule matched.
    QCOMPARE(rig.watcher->tracker().lastKey(),
             std::optional<QString>(DisplaySetKey::make(DisplayIdentity::current(rig.source))));
}

void TestDisplayRules::unpluggingWithoutRuleKeepsDockAndReplugSwitchesBack() {
    WatcherRig rig({builtIn(), dell()});
    rig.rules = {rule(1, deskKey, deskDock)};
    rig.watcher->start();

    // The tracker moves to builtInKey although nothing switched, so the later replug counts as a
    // change.
    rig.source.changeDisplays({builtIn()});
    QVERIFY(rig.switched.isEmpty());

    // The set changed twice, so the deskKey's dock comes back although it was never left by rule.
    rig.source.changeDisplays({dell(), builtIn()});
    QCOMPARE(rig.switched, QList{deskDock});
}

void TestDisplayRules::aChangeRefusedAsBusyIsRetried_data() {
    QTest::addColumn<QList<ConnectedDisplay>>("whenRetried");
    QTest::addColumn<QList<QUuid>>("expected");
    // The retried change still sees the desk set, so its rule applies.
    QTest::newRow("the same displays") << QList{builtIn(), dell()} << QList{deskDock};
    // The newer change was the watcher's to handle; the stale one is dropped.
    QTest::newRow("unplugged again meanwhile") << QList{builtIn()} << QList<QUuid>{};
}

void TestDisplayRules::aChangeRefusedAsBusyIsRetried() {
    QFETCH(QList<ConnectedDisplay>, whenRetried);
    QFETCH(QList<QUuid>, expected);
    WatcherRig rig({builtIn()});
    rig.rules = {rule(1, deskKey, deskDock)};
    rig.watcher->start();

    rig.busy = true;
    // While busy, the callback refuses and records nothing.
    rig.source.changeDisplays({builtIn(), dell()});
    QVERIFY(rig.switched.isEmpty());
    // setDisplays changes the displays without a notice, so only the retry can see them.
    rig.source.setDisplays(whenRetried);
    rig.busy = false;
    // The retry reads the displays present now. In the second row the stale desk set would have
    // switched to deskDock, yet nothing switches.
    rig.watcher->retryRefusedChange();
    QCOMPARE(rig.switched, expected);
    // Once only.
    rig.watcher->retryRefusedChange();
    QCOMPARE(rig.switched, expected);
}

void TestDisplayRules::applyForCurrentDisplays_data() {
    QTest::addColumn<bool>("startFirst");
    QTest::addColumn<QList<ConnectedDisplay>>("atStart");
    QTest::addColumn<QList<ConnectedDisplay>>("whenApplied");
    QTest::addColumn<QList<QUuid>>("expected");

    // The tracker already holds deskKey from start, yet applying still switches; applying does not
    // need a change.
    QTest::newRow("launched at login at the deskKey")
        << true << QList{builtIn(), dell()} << QList{builtIn(), dell()} << QList{deskDock};
    // Applying works without start, and it installs no handler, as the last check shows.
    QTest::newRow("without starting the watcher")
        << false << QList{builtIn(), dell()} << QList{builtIn(), dell()} << QList{deskDock};
    // setDisplays sends no notice, so only the apply sees the desk monitor.
    QTest::newRow("displays changed before any notice")
        << true << QList{builtIn()} << QList{builtIn(), dell()} << QList{deskDock};
    // The third monitor alone has no rule, so nothing switches.
    QTest::newRow("no rule for these displays")
        << true << QList{builtIn(), dell()} << QList{lg()} << QList<QUuid>{};
}

void TestDisplayRules::applyForCurrentDisplays() {
    QFETCH(bool, startFirst);
    QFETCH(QList<ConnectedDisplay>, atStart);
    QFETCH(QList<ConnectedDisplay>, whenApplied);
    QFETCH(QList<QUuid>, expected);

    WatcherRig rig(atStart);
    rig.rules = {rule(1, deskKey, deskDock)};
    if (startFirst)
        rig.watcher->start();
    rig.source.setDisplays(whenApplied);

    rig.watcher->applyForCurrentDisplays();
    QCOMPARE(rig.switched, expected);
    // Applying also records the applied key in the tracker.
    QCOMPARE(rig.watcher->tracker().lastKey(),
             std::optional<QString>(DisplaySetKey::make(DisplayIdentity::current(rig.source))));

    // The displays it applied for are the ones the watcher knows now: the late notice of the
    // same change switches nothing more.
    rig.source.notifyChange();
    QCOMPARE(rig.switched, expected);
    // Only start installs the change handler.
    QCOMPARE(rig.source.hasChangeHandler(), startFirst);
}

void TestDisplayRules::secondStartChangesNothing() {
    WatcherRig rig({builtIn()});
    rig.rules = {rule(1, deskKey, deskDock)};
    rig.watcher->start();

    // A second start must neither listen twice nor forget the displays it started with.
    rig.source.setDisplays({builtIn(), dell()});
    // The second start keeps the builtInKey recorded by the first; if it re-recorded, the desk set
    // below would not count as a change.
    rig.watcher->start();
    QCOMPARE(rig.source.handlersInstalled(), 1);
    QVERIFY(rig.switched.isEmpty());

    // The notice sees deskKey against the builtInKey recorded at the first start, so it switches
    // once.
    rig.source.notifyChange();
    QCOMPARE(rig.switched, QList{deskDock});
}

void TestDisplayRules::destroyedWatcherIsNoLongerCalled() {
    WatcherRig rig({builtIn()});
    rig.rules = {rule(1, deskKey, deskDock)};
    rig.watcher->start();

    // Destroying the watcher removes its handler from the source, so later changes reach no
    // callback.
    rig.watcher.reset();
    QVERIFY(!rig.source.hasChangeHandler());
    rig.source.changeDisplays({builtIn(), dell()});
    QVERIFY(rig.switched.isEmpty());
}

// The macro supplies main; the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
MOORVANE_TEST_GUILESS_MAIN(TestDisplayRules)
#include "tst_display_rules.moc"
