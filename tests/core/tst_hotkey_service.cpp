// The global shortcuts: their names, the actions attached to them as docks come and go, and
// what pressing one does to the Dock.

#include "core/shortcuts/HotkeyNames.h"
#include "core/shortcuts/HotkeyService.h"
#include "core/switching/DockSwitcher.h"
#include "core/switching/SwitchReporting.h"
#include "fakes/FakeShortcutRegistry.h"
#include "fakes/FakeSwitchNotice.h"
#include "support/StoreTestFixture.h"
#include "support/TestRegistry.h"
#include "support/ThreeDocks.h"

#include <QCoreApplication>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

using Docks = ThreeDocks;

// Returns a sorted copy, so comparisons of registry name lists ignore the order in which the
// service attached or defined them. The list is taken by value, so the caller's list is left as it
// was.
QStringList sorted(QStringList names) {
    std::sort(names.begin(), names.end());
    return names;
}

// One combination reused across tests. Its text matters only as a recorded value: a press returns
// false until some combination has been recorded for that name.
const QString someKeys = QStringLiteral("ctrl+alt+1");

} // namespace

// QtTest runs init before each slot and cleanup after it, so every test gets a fresh rig, notice
// and registry. The fixture supplies store(), draft(), m_rig and m_docks.
class HotkeyServiceTest : public QObject, private StoreTestFixture<Docks> {
    Q_OBJECT

private:
    // Collects each dock the switch reporting shows. Tests compare shown() with exactly the dock
    // they expect, or with an empty list when no switch may happen.
    fakes::FakeSwitchNotice m_notice;
    // Keeps what the service attached, defined, removed and reset, and the combination recorded
    // under each name. It also lets a test press a name and see whether the press was delivered.
    fakes::FakeShortcutRegistry m_registry;
    // Built with m_notice, so switches made through the rig's switcher can reach the notice list
    // the tests inspect.
    std::unique_ptr<SwitchReporting> m_switcher;
    // The object under test. It is built from the store and the rig's switcher, so it must be
    // destroyed before the rig is torn down.
    std::unique_ptr<HotkeyService> m_service;

    // Must run after the rig has started (startStandard or m_rig->start), because both objects are
    // built from store() and m_rig->switcher. Calling start() is what makes the service name and
    // attach the shortcuts.
    void startService() {
        m_switcher =
            std::make_unique<SwitchReporting>(*m_rig->switcher, store(), &m_notice, nullptr);
        m_service = std::make_unique<HotkeyService>(store(), *m_rig->switcher, m_registry);
        m_service->start();
    }

    // The four names expected after starting with the three standard docks: next-dock plus one per
    // dock. They come in no set order, so callers sort both sides before comparing.
    QStringList standardNames() const {
        return {HotkeyNames::nextDock(), HotkeyNames::dock(m_docks.work.id),
                HotkeyNames::dock(m_docks.home.id), HotkeyNames::dock(m_docks.play.id)};
    }

private Q_SLOTS:
    // Assigning fresh objects empties the notice and registry between tests. Without this, counts
    // such as removed() and resets() would carry over from earlier tests.
    void init() {
        setUpRig();
        m_notice = fakes::FakeSwitchNotice{};
        m_registry = fakes::FakeShortcutRegistry{};
    }
    // Order matters here: the service and the reporting object go first, while the store and
    // switcher they refer to still exist, and only then is the rig torn down.
    void cleanup() {
        m_service.reset();
        m_switcher.reset();
        tearDownRig();
    }

    // The registry keeps the user's combinations under these names across launches.
    void theNamesNeverChange_data() {
        // The two uuid rows show a dock's name is "dock-" plus its id in upper case without
        // braces, whichever case the id was written in.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("next dock") << HotkeyNames::nextDock() << QStringLiteral("nextDock");
        QTest::newRow("a dock") << HotkeyNames::dock(QUuid(
                                       QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}")))
                                << QStringLiteral("dock-0F8FAD5B-D9CB-469F-A165-70867728950E");
        QTest::newRow("a dock whose id was read in upper case")
            << HotkeyNames::dock(QUuid(QStringLiteral("7C9E6679-7425-40DE-944B-E07FC1F90AE7")))
            << QStringLiteral("dock-7C9E6679-7425-40DE-944B-E07FC1F90AE7");
    }

    void theNamesNeverChange() {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(name, expected);
    }

    // After start, each of the four names is both defined and attached, nothing is removed or
    // reset, and registeredIDs holds the three dock ids. A press then returns false because no
    // combination is recorded yet.
    void startingNamesAndAttachesEveryShortcut() {
        startStandard();
        startService();

        QCOMPARE(sorted(m_registry.attached()), sorted(standardNames()));
        QCOMPARE(sorted(m_registry.defined()), sorted(standardNames()));
        QCOMPARE(m_registry.removed(), QStringList{});
        QCOMPARE(m_registry.resets(), QStringList{});
        QCOMPARE(m_service->registeredIDs(),
                 (QSet<QUuid>{m_docks.work.id, m_docks.home.id, m_docks.play.id}));
        // Attaching is all: nothing fires before the user records a combination.
        QVERIFY(!m_registry.press(HotkeyNames::nextDock()));
        QCOMPARE(m_notice.shown(), QList<DockProfile>{});
    }

    // A second start neither attaches again nor follows the library a second time.
    void startingTwiceAttachesNothingTwice() {
        startStandard();
        startService();
        // Starting an already started service. The attached list must still hold each standard
        // name exactly once.
        m_service->start();
        QCOMPARE(sorted(m_registry.attached()), sorted(standardNames()));

        // Creating a dock makes the service sync later, so QTRY_VERIFY waits for the new action to
        // appear. processEvents then lets any further queued work run before checking that the new
        // name was attached once and the total is five.
        const QString added =
            HotkeyNames::dock(draft().createDock(QStringLiteral("Travel")).value().id);
        QTRY_VERIFY(m_registry.hasAction(added));
        QCoreApplication::processEvents();
        QCOMPARE(m_registry.attached().count(added), 1);
        QCOMPARE(m_registry.attached().size(), standardNames().size() + 1);
    }

    // A dock that arrives, new or back under the id it had, can be given a combination at once
    // and has none until then: the one it had before its deletion is forgotten.
    void anArrivingDockStartsWithoutACombination_data() {
        QTest::addColumn<bool>("cameBack");
        QTest::newRow("a new dock") << false;
        QTest::newRow("a deleted dock imported back") << true;
    }

    void anArrivingDockStartsWithoutACombination() {
        QFETCH(bool, cameBack);
        startStandard();
        startService();
        QUuid id;
        // For the returning dock: give Home a combination, export it, delete it, wait until its
        // action is gone, then import the file. The import must keep the same id, so the name
        // below is the very one that had a combination.
        if (cameBack) {
            id = m_docks.home.id;
            m_registry.record(HotkeyNames::dock(id), someKeys);
            const QString path = m_rig->userFile(QStringLiteral("Home.json"));
            draft().select(id);
            const StoreResult<> exported = draft().exportSelectedDock(path);
            QVERIFY2(exported.ok(), qPrintable(exported.error()));
            draft().deleteSelectedDock();
            QTRY_VERIFY(!m_registry.hasAction(HotkeyNames::dock(id)));
            const StoreResult<QList<DockProfile>> imported = store().importFrom(path);
            QVERIFY2(imported.ok(), qPrintable(imported.error()));
            QCOMPARE(imported.value().constFirst().id, id);
        } else {
            id = draft().createDock(QStringLiteral("Travel")).value().id;
        }
        const QString name = HotkeyNames::dock(id);

        // On both paths the dock must be attached and defined with no combination, so a press does
        // nothing and Work stays active. Once a combination is recorded, a press makes it active
        // and shows exactly one notice, naming it.
        QTRY_VERIFY(m_registry.hasAction(name));
        QVERIFY(m_registry.defined().contains(name));
        QCOMPARE(m_registry.combination(name), std::nullopt);
        QVERIFY(!m_registry.press(name));
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);

        m_registry.record(name, QStringLiteral("ctrl+alt+9"));
        QVERIFY(m_registry.press(name));
        QCOMPARE(store().library().activeProfileID, id);
        QCOMPARE(m_notice.shown().size(), 1);
        QCOMPARE(m_notice.shown().constFirst().id, id);
    }

    // Only Home was deleted, so only Home's name is removed and reset. Play keeps its action and
    // combination, next-dock stays, and registeredIDs loses just Home's id.
    void deletingADockForgetsItsShortcutOnly() {
        startStandard();
        startService();
        const QString home = HotkeyNames::dock(m_docks.home.id);
        const QString play = HotkeyNames::dock(m_docks.play.id);
        m_registry.record(home, someKeys);
        m_registry.record(play, QStringLiteral("ctrl+alt+3"));

        draft().select(m_docks.home.id);
        draft().deleteSelectedDock();

        // QTRY_COMPARE waits because the removal happens after the deletion, not inside it.
        QTRY_COMPARE(m_registry.removed(), QStringList{home});
        QCOMPARE(m_registry.resets(), QStringList{home});
        QCOMPARE(m_registry.combination(home), std::nullopt);
        QVERIFY(!m_registry.press(home));
        QCOMPARE(m_registry.combination(play), QStringLiteral("ctrl+alt+3"));
        QVERIFY(m_registry.hasAction(play));
        QVERIFY(m_registry.hasAction(HotkeyNames::nextDock()));
        QCOMPARE(m_service->registeredIDs(), (QSet<QUuid>{m_docks.work.id, m_docks.play.id}));
    }

    // The sync reads the docks as they are when it runs: a dock that is gone again by then is
    // neither attached nor reset.
    void aDockDeletedBeforeTheSyncRunsGetsNoShortcut() {
        startStandard();
        startService();
        // The first new dock is deleted before the event loop runs, so when the sync finally runs
        // it finds only Travel.
        const QString fleeting = HotkeyNames::dock(draft().createDock().value().id);
        draft().deleteSelectedDock();
        const QString kept =
            HotkeyNames::dock(draft().createDock(QStringLiteral("Travel")).value().id);

        QTRY_VERIFY(m_registry.hasAction(kept));
        // Lets any remaining sync work finish before checking that the fleeting name never reached
        // the registry in any list.
        QCoreApplication::processEvents();
        QVERIFY(!m_registry.attached().contains(fleeting));
        QVERIFY(!m_registry.defined().contains(fleeting));
        QCOMPARE(m_registry.removed(), QStringList{});
        QCOMPARE(m_registry.resets(), QStringList{});
    }

    // Edits that keep the docks' ids touch no shortcut, and the shortcut still finds its dock.
    void renamingAndRecolouringKeepTheShortcut() {
        startStandard();
        startService();
        const QString home = HotkeyNames::dock(m_docks.home.id);
        m_registry.record(home, someKeys);
        // Where the desktop lists the shortcuts, it shows these words, never the names.
        QCOMPARE(m_registry.description(HotkeyNames::nextDock()),
                 QStringLiteral("Switch to Next Dock"));
        QCOMPARE(m_registry.description(home), QStringLiteral("Use Home"));

        // Renaming, recolouring and adding a folder keep Home's id. After save, the registry lists
        // must be unchanged and the press must still reach Home, while the notice and the
        // description pick up the new name "Evening".
        draft().select(m_docks.home.id);
        draft().rename(QStringLiteral("Evening"));
        draft().setColor(ProfileColor{QStringLiteral("0A84FF")});
        draft().addFolder(QStringLiteral("/Users/me/Projects"));
        draft().save();
        QCOMPARE(store().library().profile(m_docks.home.id)->name, QStringLiteral("Evening"));
        // Gives any sync that the save set off a chance to run before the lists are checked.
        QCoreApplication::processEvents();

        QCOMPARE(sorted(m_registry.attached()), sorted(standardNames()));
        QCOMPARE(sorted(m_registry.defined()), sorted(standardNames()));
        QCOMPARE(m_registry.removed(), QStringList{});
        QCOMPARE(m_registry.resets(), QStringList{});
        QVERIFY(m_registry.press(home));
        QCOMPARE(store().library().activeProfileID, m_docks.home.id);
        QCOMPARE(m_notice.shown().constFirst().name, QStringLiteral("Evening"));
        QCOMPARE(m_registry.description(home), QStringLiteral("Use Evening"));
    }

    // A press while another dock is being applied (its failure alert still open, say) is
    // refused, and says so rather than vanishing.
    void aPressDuringAnApplyIsRefusedWithAWord() {
        startStandard();
        startService();
        const QString home = HotkeyNames::dock(m_docks.home.id);
        m_registry.record(home, someKeys);
        // Makes the rig's process exit with status 2 and that text, so applying Play fails and the
        // presenter shows its failure.
        m_rig->processes.exitWith(2, "Dock is busy\n");
        bool pressed = false;
        // The press runs from inside the presenter's callback, while Play's apply is still under
        // way. press() returning true shows the registry delivered it; the service then refuses
        // it, so Work stays active and no notice appears.
        m_rig->presenter.setWhilePresenting([&] { pressed = m_registry.press(home); });
        // QtTest also fails the test if this warning is never emitted, which is how the test
        // proves the refusal is logged.
        QTest::ignoreMessage(QtWarningMsg, "moorvane: a shortcut was not taken: Moorvane is still "
                                           "applying another dock. Try again in a moment.");

        m_rig->apply(m_docks.play.id, false);

        QVERIFY(pressed);
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        QCOMPARE(m_notice.shown(), QList<DockProfile>{});
    }

    // The dock's shortcut switches through the switcher: the Dock is written only when it does
    // not show the dock already, and the notice names the dock either way.
    void aDocksShortcutSwitchesToIt_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("written");
        QTest::newRow("the dock on the Dock") << QStringLiteral("Work") << false;
        QTest::newRow("another dock") << QStringLiteral("Home") << true;
    }

    void aDocksShortcutSwitchesToIt() {
        QFETCH(QString, target);
        QFETCH(bool, written);
        startStandard();
        startService();
        // Whichever dock is pressed, the Dock must end up with that dock's layout signature and it
        // must become the active profile.
        const DockProfile wanted = m_docks.named(target);
        m_registry.record(HotkeyNames::dock(wanted.id), someKeys);

        QVERIFY(m_registry.press(HotkeyNames::dock(wanted.id)));

        QCOMPARE(m_rig->dockWasWritten(), written);
        QCOMPARE(m_notice.shown(), QList<DockProfile>{wanted});
        QCOMPARE(store().library().activeProfileID, wanted.id);
        QCOMPARE(m_rig->dockSignature(), wanted.layoutSignature());
    }

    void theNextDockShortcutSwitchesToTheFollowingDock_data() {
        QTest::addColumn<bool>("single");
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("written");
        QTest::newRow("three docks") << false << QStringLiteral("Home") << true;
        QTest::newRow("one dock, already active") << true << QStringLiteral("Work") << false;
    }

    void theNextDockShortcutSwitchesToTheFollowingDock() {
        QFETCH(bool, single);
        QFETCH(QString, next);
        QFETCH(bool, written);
        // Work's tiles are placed on the Dock before starting. In the single row, the library
        // holds only Work, already active and matching, so next-dock lands on Work again and
        // nothing is written; with three docks, next after Work is Home.
        m_rig->showOnDock(m_docks.work.items, *m_docks.work.otherItems);
        m_rig->start(single ? DockLibrary({m_docks.work}, m_docks.work.id,
                                          m_docks.work.layoutSignature(), std::nullopt)
                            : m_docks.library());
        startService();
        m_registry.record(HotkeyNames::nextDock(), someKeys);
        const DockProfile expected = m_docks.named(next);

        QVERIFY(m_registry.press(HotkeyNames::nextDock()));

        QCOMPARE(m_rig->dockWasWritten(), written);
        QCOMPARE(m_notice.shown(), QList<DockProfile>{expected});
        QCOMPARE(store().library().activeProfileID, expected.id);
    }
};

MOORVANE_TEST_GUILESS_MAIN(HotkeyServiceTest)
#include "tst_hotkey_service.moc"
