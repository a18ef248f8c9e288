// Switching docks from the shortcuts, display rules, automation and Focus filters: when the
// Dock is written and when it is left alone, what is saved first, what is reported, and the
// dock a Focus returns to.

#include "core/store/StoreMessages.h"
#include "core/switching/DockSwitcher.h"
#include "core/switching/FocusRestorePlan.h"
#include "core/switching/SwitchReporting.h"
#include "fakes/FakeSwitchNotice.h"
#include "support/StoreTestFixture.h"
#include "support/TestRegistry.h"
#include "support/ThreeDocks.h"

#include <QtTest>
#include <memory>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// How a switch ended, as these tests compare it: the kind and the sentence, without the dock.
struct Outcome {
    enum class Kind { switched, alreadyActive, missing, failed, unrecorded };
    Kind kind_ = Kind::missing;
    QString message_;

    Kind kind() const { return kind_; }
    const QString &message() const { return message_; }
    static Outcome switched(const QString &note = {}) { return {Kind::switched, note}; }
    static Outcome alreadyActive() { return {Kind::alreadyActive, {}}; }
    static Outcome missing() { return {Kind::missing, {}}; }
    static Outcome failed(const QString &message) { return {Kind::failed, message}; }
    static Outcome failedWith(const std::optional<QString> &error) {
        return failed(SwitchOutcome::failed(error.value_or(QString())).reason());
    }
    static Outcome of(const SwitchOutcome &outcome) {
        switch (outcome.kind()) {
        case SwitchOutcome::Kind::switched:
            return switched(outcome.reason());
        case SwitchOutcome::Kind::alreadyActive:
            return alreadyActive();
        case SwitchOutcome::Kind::missing:
            return missing();
        case SwitchOutcome::Kind::unrecorded:
            return {Kind::unrecorded, outcome.reason()};
        case SwitchOutcome::Kind::busy:
        case SwitchOutcome::Kind::failed:
            break;
        }
        return failed(outcome.reason());
    }
    bool operator==(const Outcome &) const = default;
};

// The switches a shortcut, a display rule or a Focus asks for, each run to its end, with the
// notice following the switcher's signal.
class Switching {
public:
    Switching(DockSwitcher &switcher, const DockLibraryStore &store, SwitchNotice *notice)
        : m_switcher(switcher)
        , m_reporting(std::make_unique<SwitchReporting>(switcher, store, notice, nullptr)) {}

    Outcome switchTo(const QUuid &id) { return run(SwitchRequest::toDock(id, source)); }
    Outcome switchToNext() { return run(SwitchRequest::toNextDock(source)); }
    Outcome focusDidSelect(const QUuid &id) { return run(SwitchRequest::focus(id, source)); }
    Outcome focusDidEnd() { return run(SwitchRequest::focus(std::nullopt, source)); }

private:
    static constexpr SwitchRequest::Source source = SwitchRequest::Source::shortcut;
    Outcome run(const SwitchRequest &request) {
        return Outcome::of(switchNow(m_switcher, request));
    }

    DockSwitcher &m_switcher;
    std::unique_ptr<SwitchReporting> m_reporting;
};

// Lets QCOMPARE say which outcome it got; found beside Outcome, where QtTest looks.
char *toString(const Outcome &outcome) {
    const char *kinds[] = {"switched", "alreadyActive", "missing", "failed"};
    QString text = QLatin1String(kinds[static_cast<int>(outcome.kind())]);
    if (outcome.kind() == Outcome::Kind::failed) {
        text += QStringLiteral("(\"%1\")").arg(outcome.message());
    }
    return QTest::toString(text);
}

// Work and Home both quit the other applications, so a test sees whether a switch quit
// anything.
struct Docks : ThreeDocks {
    Docks() {
        work.quitOthersOnSwitch = true;
        home.quitOthersOnSwitch = true;
    }
};

// Running beside the docks' own applications, so quitting the others asks it to quit.
const QString editor = QStringLiteral("org.example.Editor");

// The names of the docks the notice showed, in order.
QStringList namesOf(const QList<DockProfile> &docks) {
    QStringList names;
    for (const DockProfile &shown : docks) {
        names.append(shown.name);
    }
    return names;
}

} // namespace

class DockSwitcherTest : public QObject, private StoreTestFixture<Docks> {
    Q_OBJECT

private:
    fakes::FakeSwitchNotice m_notice;

    // The switcher keeps nothing between calls, so each call may as well have a new one.
    std::unique_ptr<Switching> m_switching;
    Switching &switcher() {
        m_switching.reset();
        m_switching = std::make_unique<Switching>(*m_rig->switcher, store(), &m_notice);
        return *m_switching;
    }

    // Starts the store on the library with the Dock showing `shown`.
    void start(const DockLibrary &library, const DockProfile &shown) {
        m_rig->showOnDock(shown.items, *shown.otherItems);
        m_rig->start(library);
    }

private Q_SLOTS:
    void init() {
        setUpRig();
        m_rig->workspace.setRunning({{editor, true}});
        m_notice = fakes::FakeSwitchNotice{};
    }
    void cleanup() {
        m_switching.reset();
        tearDownRig();
    }

    void theRestoreTargetIsTheDockFromBeforeTheFirstFocus_data() {
        QTest::addColumn<int>("current"); // 0: none; 1, 2, 3 name docks
        QTest::addColumn<int>("active");
        QTest::addColumn<int>("focusDock");
        QTest::addColumn<int>("expected");
        QTest::newRow("no active dock") << 0 << 0 << 1 << 0;
        QTest::newRow("the Focus brings the active dock") << 0 << 1 << 1 << 0;
        QTest::newRow("another dock is active") << 0 << 2 << 1 << 2;
        QTest::newRow("a target recorded before stays") << 3 << 2 << 1 << 3;
        QTest::newRow("a recorded target stays with the Focus's dock active") << 3 << 1 << 1 << 3;
        QTest::newRow("a recorded target stays without an active dock") << 3 << 0 << 1 << 3;
        QTest::newRow("a recorded target stays when it is the Focus's dock") << 1 << 2 << 1 << 1;
    }

    void theRestoreTargetIsTheDockFromBeforeTheFirstFocus() {
        QFETCH(int, current);
        QFETCH(int, active);
        QFETCH(int, focusDock);
        QFETCH(int, expected);
        const QList<QUuid> ids = {QUuid(), QUuid::createUuid(), QUuid::createUuid(),
                                  QUuid::createUuid()};
        const auto idOf = [&ids](int n) {
            return n == 0 ? std::nullopt : std::optional<QUuid>(ids.at(n));
        };
        QCOMPARE(FocusRestorePlan::restoreTarget(idOf(current), idOf(active), ids.at(focusDock)),
                 idOf(expected));
    }

    void aFailureSaysTheStoresMessageOrTheDefaultOne_data() {
        QTest::addColumn<std::optional<QString>>("storeError");
        QTest::addColumn<QString>("message");
        const QString fallback = QStringLiteral("Moorvane could not apply this dock.");
        QTest::newRow("no message") << std::optional<QString>() << fallback;
        QTest::newRow("an empty message") << std::optional<QString>(QString()) << fallback;
        QTest::newRow("the store's message")
            << std::optional<QString>(QStringLiteral("Dock is busy"))
            << QStringLiteral("Dock is busy");
    }

    void aFailureSaysTheStoresMessageOrTheDefaultOne() {
        QFETCH(std::optional<QString>, storeError);
        QFETCH(QString, message);
        const Outcome outcome = Outcome::failedWith(storeError);
        QCOMPARE(outcome.kind(), Outcome::Kind::failed);
        QCOMPARE(outcome.message(), message);
        QCOMPARE(outcome, Outcome::failed(message));
        QVERIFY(outcome != Outcome::failed(message + QLatin1Char('.')));
    }

    // The Dock is written, and the other applications quit, only when it does not show the
    // dock already; the notice names the dock either way, once the Dock shows it.
    void onlyADockNotOnTheDockIsWritten_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("dockShows"); // what the user left on the Dock
        QTest::addColumn<bool>("changedByHand");
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("the active dock, as the Dock shows it")
            << QStringLiteral("Work") << QStringLiteral("Work") << false
            << Outcome::alreadyActive();
        QTest::newRow("the active dock after the Dock was changed by hand")
            << QStringLiteral("Work") << QStringLiteral("Work") << true << Outcome::switched();
        QTest::newRow("another dock")
            << QStringLiteral("Home") << QStringLiteral("Work") << false << Outcome::switched();
        QTest::newRow("another dock that the Dock happens to show")
            << QStringLiteral("Home") << QStringLiteral("Home") << false << Outcome::switched();
    }

    void onlyADockNotOnTheDockIsWritten() {
        QFETCH(QString, target);
        QFETCH(QString, dockShows);
        QFETCH(bool, changedByHand);
        QFETCH(Outcome, outcome);
        startStandard();
        const DockProfile wanted = m_docks.named(target);
        const DockProfile shown = m_docks.named(dockShows);
        QList<DockItem> apps = shown.items;
        if (changedByHand) {
            apps.removeLast();
        }
        m_rig->showOnDock(apps, *shown.otherItems);
        m_rig->markLibraryFile();
        std::optional<QUuid> activeAtNotice;
        QString dockAtNotice;
        m_notice.setWhileShowing([&](const DockProfile &) {
            activeAtNotice = store().library().activeProfileID;
            dockAtNotice = m_rig->dockSignature();
        });

        QCOMPARE(switcher().switchTo(wanted.id), outcome);

        const bool written = outcome == Outcome::switched();
        QCOMPARE(m_rig->dockWasWritten(), written);
        QCOMPARE(m_rig->processes.calls().isEmpty(), !written);
        QCOMPARE(m_rig->workspace.terminated(),
                 written ? QList<QString>{editor} : QList<QString>{});
        QCOMPARE(m_rig->backups().isEmpty(), !written);
        QCOMPARE(m_rig->savedSinceMarked(), written);
        QCOMPARE(m_notice.shown(), QList<DockProfile>{wanted});
        QCOMPARE(activeAtNotice, wanted.id);
        QCOMPARE(dockAtNotice, wanted.layoutSignature());
        QCOMPARE(store().library().activeProfileID, wanted.id);
        QVERIFY(!store().lastError());
        if (written) {
            QCOMPARE(m_rig->libraryOnDisk().activeProfileID, wanted.id);
            QCOMPARE(m_rig->libraryOnDisk().lastAppliedSignature, wanted.layoutSignature());
        }
    }

    // Unsaved edits are saved before anything else, and what reaches the Dock is the stored
    // dock: another dock's edits never leak into it.
    void unsavedEditsAreSavedFirst_data() {
        QTest::addColumn<QString>("edited");
        QTest::addColumn<QString>("target");
        QTest::newRow("edits of another dock") << QStringLiteral("Work") << QStringLiteral("Home");
        QTest::newRow("edits of the dock switched to")
            << QStringLiteral("Home") << QStringLiteral("Home");
        // Once saved, the active dock no longer matches the Dock, so it is written again.
        QTest::newRow("edits of the active dock, switched to")
            << QStringLiteral("Work") << QStringLiteral("Work");
    }

    void unsavedEditsAreSavedFirst() {
        QFETCH(QString, edited);
        QFETCH(QString, target);
        startStandard();
        const DockProfile editedDock = m_docks.named(edited);
        const DockProfile wanted = m_docks.named(target);
        draft().select(editedDock.id);
        draft().rename(QStringLiteral("Evening"));
        draft().addFolder(QStringLiteral("/Users/me/Projects"));
        const QString draftSignature = draft().signature();
        QVERIFY(draft().isDirty());

        QCOMPARE(switcher().switchTo(wanted.id), Outcome::switched());

        const DockLibrary onDisk = m_rig->libraryOnDisk();
        QCOMPARE(onDisk.profile(editedDock.id)->name, QStringLiteral("Evening"));
        QCOMPARE(onDisk.profile(editedDock.id)->layoutSignature(), draftSignature);
        if (edited != target) {
            QCOMPARE(onDisk.profile(wanted.id), wanted);
        }
        const DockProfile stored = *onDisk.profile(wanted.id);
        QCOMPARE(m_rig->dockSignature(), stored.layoutSignature());
        QCOMPARE(onDisk.activeProfileID, wanted.id);
        QCOMPARE(namesOf(m_notice.shown()), QStringList{stored.name});
        QCOMPARE(draft().selectedProfileID(), wanted.id);
        QVERIFY(!draft().isDirty());
    }

    // Nothing is done for a dock that does not exist, not even saving the editor's edits.
    // A switch asked for while another is applying (from a dialog's event loop, say) is
    // refused, and the first one ends with the library and the Dock agreeing.
    void aSwitchDuringAnotherIsRefused() {
        startStandard();
        std::optional<Outcome> nested;
        m_rig->processes.setWhileRunning([&] { nested = switcher().switchTo(m_docks.play.id); });

        QCOMPARE(switcher().switchTo(m_docks.home.id), Outcome::switched());

        QCOMPARE(nested, Outcome::failed(StoreMessages::busy));
        QCOMPARE(m_rig->processes.calls().size(), 1);
        QCOMPARE(store().library().activeProfileID, m_docks.home.id);
        QCOMPARE(m_rig->dockSignature(), m_docks.home.layoutSignature());
        QCOMPARE(namesOf(m_notice.shown()), QStringList{QStringLiteral("Home")});
    }

    void anUnknownDockIsMissing() {
        startStandard();
        draft().rename(QStringLiteral("Evening"));
        m_rig->markLibraryFile();

        QCOMPARE(switcher().switchTo(QUuid::createUuid()), Outcome::missing());
        QVERIFY(!m_rig->savedSinceMarked());
        QVERIFY(draft().isDirty());
        QVERIFY(!m_rig->dockWasWritten());
        QCOMPARE(m_notice.shown(), QList<DockProfile>{});
    }

    void aFailedApplyReportsTheStoresMessage_data() {
        QTest::addColumn<int>("exitStatus"); // -1: the restart cannot start
        QTest::addColumn<QString>("message");
        QTest::newRow("the restart fails")
            << 2
            << QStringLiteral("The Dock list was written, but Moorvane could not restart Dock. "
                              "Dock is busy");
        QTest::newRow("the restart cannot start")
            << -1
            << QStringLiteral("The Dock list was written, but Moorvane could not restart Dock. "
                              "No such file or directory");
    }

    void aFailedApplyReportsTheStoresMessage() {
        QFETCH(int, exitStatus);
        QFETCH(QString, message);
        startStandard();
        if (exitStatus < 0) {
            m_rig->processes.failToStart(QStringLiteral("No such file or directory"));
        } else {
            m_rig->processes.exitWith(exitStatus, "Dock is busy\n");
        }

        QCOMPARE(switcher().switchTo(m_docks.home.id), Outcome::failed(message));
        QCOMPARE(m_notice.shown(), QList<DockProfile>{});
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        QCOMPARE(m_rig->workspace.terminated(), QList<QString>{});
    }

    // A second copy of Moorvane may not save, so it writes nothing and says why.
    void aStoreThatCannotSaveFails() {
        startStandard();
        const std::unique_ptr<DockLibraryStore> second = m_rig->startAnother();
        QVERIFY(!second->ownsLibrary());
        m_rig->switchWith(*second);
        Switching other(*m_rig->switcher, *second, &m_notice);

        const Outcome outcome = other.switchTo(m_docks.home.id);
        QCOMPARE(outcome.kind(), Outcome::Kind::failed);
        QVERIFY2(outcome.message().startsWith(savePrefix), qPrintable(outcome.message()));
        QCOMPARE(second->lastError(), outcome.message());
        QVERIFY(!m_rig->dockWasWritten());
        QCOMPARE(m_notice.shown(), QList<DockProfile>{});
    }

    void withoutANoticeSwitchesSilently() {
        startStandard();
        Switching silent(*m_rig->switcher, store(), nullptr);
        QCOMPARE(silent.switchTo(m_docks.home.id), Outcome::switched());
        QCOMPARE(silent.switchTo(m_docks.home.id), Outcome::alreadyActive());
        QCOMPARE(store().library().activeProfileID, m_docks.home.id);
    }

    void theNextDockFollowsTheActiveOne_data() {
        QTest::addColumn<QString>("active"); // empty: no active dock
        QTest::addColumn<QString>("next");
        QTest::newRow("from the first") << QStringLiteral("Work") << QStringLiteral("Home");
        QTest::newRow("from the last, wrapping round")
            << QStringLiteral("Play") << QStringLiteral("Work");
        QTest::newRow("without an active dock") << QString() << QStringLiteral("Work");
    }

    void theNextDockFollowsTheActiveOne() {
        QFETCH(QString, active);
        QFETCH(QString, next);
        DockLibrary library = m_docks.library();
        library.activeProfileID.reset();
        library.lastAppliedSignature.reset();
        if (!active.isEmpty()) {
            library.activeProfileID = m_docks.named(active).id;
            library.lastAppliedSignature = m_docks.named(active).layoutSignature();
        }
        // Without an active dock the Dock still shows the first dock's layout: it is applied
        // all the same, because nothing says it is on the Dock.
        start(library, active.isEmpty() ? m_docks.work : m_docks.named(active));
        const DockProfile expected = m_docks.named(next);

        QCOMPARE(switcher().switchToNext(), Outcome::switched());
        QCOMPARE(store().library().activeProfileID, expected.id);
        QCOMPARE(m_rig->dockSignature(), expected.layoutSignature());
        QCOMPARE(m_notice.shown(), QList<DockProfile>{expected});
    }

    // The store never holds a library without docks (it keeps the last one and refuses an
    // empty file), so a single dock is the least there is: the next dock is that dock again.
    void theNextOfASingleDockIsItself() {
        start(DockLibrary({m_docks.work}, m_docks.work.id, m_docks.work.layoutSignature(),
                          std::nullopt),
              m_docks.work);

        QCOMPARE(switcher().switchToNext(), Outcome::alreadyActive());
        QVERIFY(!m_rig->dockWasWritten());
        QCOMPARE(m_notice.shown(), QList<DockProfile>{m_docks.work});
    }

    // Two Focus filters turn on in a row: the first ending returns to the dock from before
    // both, and there is nothing left for the second ending.
    void twoFocusesReturnToTheDockFromBeforeTheFirst() {
        startStandard();

        QCOMPARE(switcher().focusDidSelect(m_docks.home.id), Outcome::switched());
        QCOMPARE(store().library().focusRestoreProfileID, m_docks.work.id);
        QCOMPARE(m_rig->libraryOnDisk().focusRestoreProfileID, m_docks.work.id);

        QCOMPARE(switcher().focusDidSelect(m_docks.play.id), Outcome::switched());
        QCOMPARE(store().library().focusRestoreProfileID, m_docks.work.id);
        QCOMPARE(store().library().activeProfileID, m_docks.play.id);

        QCOMPARE(switcher().focusDidEnd(), Outcome::switched());
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        QCOMPARE(m_rig->dockSignature(), m_docks.work.layoutSignature());
        QCOMPARE(store().library().focusRestoreProfileID, std::nullopt);
        QCOMPARE(m_rig->libraryOnDisk().focusRestoreProfileID, std::nullopt);

        const qsizetype restarts = m_rig->processes.calls().size();
        QCOMPARE(switcher().focusDidEnd(), Outcome::missing());
        QCOMPARE(m_rig->processes.calls().size(), restarts);
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        QCOMPARE(
            namesOf(m_notice.shown()),
            (QStringList{QStringLiteral("Home"), QStringLiteral("Play"), QStringLiteral("Work")}));
    }

    void aFocusOnTheActiveDockRecordsNothing() {
        startStandard();
        m_rig->markLibraryFile();

        QCOMPARE(switcher().focusDidSelect(m_docks.work.id), Outcome::alreadyActive());
        QCOMPARE(store().library().focusRestoreProfileID, std::nullopt);
        QVERIFY(!m_rig->savedSinceMarked());

        QCOMPARE(switcher().focusDidEnd(), Outcome::missing());
        QVERIFY(!m_rig->dockWasWritten());
        QVERIFY(!m_rig->savedSinceMarked());
        QCOMPARE(m_notice.shown(), QList<DockProfile>{m_docks.work});
    }

    // The dock to return to is kept with the library, so a Focus that ends after Moorvane was
    // started again still returns to it.
    void theRestoreDockSurvivesARestart() {
        startStandard();
        QCOMPARE(switcher().focusDidSelect(m_docks.home.id), Outcome::switched());
        m_switching.reset();
        m_rig->reporting.reset();
        m_rig->switcher.reset();
        m_rig->draft.reset();
        m_rig->store.reset();
        m_rig->store = m_rig->startAnother();
        m_rig->switchWith(*m_rig->store);
        QVERIFY(store().ownsLibrary());

        QCOMPARE(switcher().focusDidEnd(), Outcome::switched());
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        QCOMPARE(m_rig->dockSignature(), m_docks.work.layoutSignature());
        QCOMPARE(m_rig->libraryOnDisk().focusRestoreProfileID, std::nullopt);
    }

    // Deleting the dock clears the restore id with it; a restore id that names no dock, as a
    // library file may hold, is cleared when the Focus ends. Either way nothing is switched.
    void aFocusEndingAfterItsDockWasDeletedSwitchesNothing_data() {
        QTest::addColumn<bool>("deletedInMoorvane");
        QTest::newRow("deleted in Moorvane") << true;
        QTest::newRow("named by the library file only") << false;
    }

    void aFocusEndingAfterItsDockWasDeletedSwitchesNothing() {
        QFETCH(bool, deletedInMoorvane);
        if (deletedInMoorvane) {
            startStandard();
            QCOMPARE(switcher().focusDidSelect(m_docks.home.id), Outcome::switched());
            draft().select(m_docks.work.id);
            draft().deleteSelectedDock();
            QCOMPARE(store().library().focusRestoreProfileID, std::nullopt);
        } else {
            DockLibrary library = m_docks.library();
            library.focusRestoreProfileID = QUuid::createUuid();
            start(library, m_docks.work);
        }
        const qsizetype restarts = m_rig->processes.calls().size();
        const qsizetype notices = m_notice.shown().size();
        const std::optional<QUuid> active = store().library().activeProfileID;

        QCOMPARE(switcher().focusDidEnd(), Outcome::missing());
        QCOMPARE(store().library().focusRestoreProfileID, std::nullopt);
        QCOMPARE(m_rig->libraryOnDisk().focusRestoreProfileID, std::nullopt);
        QCOMPARE(m_rig->processes.calls().size(), restarts);
        QCOMPARE(m_notice.shown().size(), notices);
        QCOMPARE(store().library().activeProfileID, active);
    }

    // The dock is returned to once: a failed switch back does not leave the target for the
    // next Focus to end.
    void aFailedReturnStillClearsTheRestoreDock() {
        startStandard();
        QCOMPARE(switcher().focusDidSelect(m_docks.home.id), Outcome::switched());
        m_rig->processes.exitWith(2, "Dock is busy\n");

        QCOMPARE(switcher().focusDidEnd().kind(), Outcome::Kind::failed);
        QCOMPARE(store().library().activeProfileID, m_docks.home.id);
        QCOMPARE(m_rig->libraryOnDisk().focusRestoreProfileID, std::nullopt);
        QCOMPARE(switcher().focusDidEnd(), Outcome::missing());
    }
};

MOORVANE_TEST_GUILESS_MAIN(DockSwitcherTest)
#include "tst_dock_switcher.moc"
