// The automation actions over a real store: using a dock, reading the dock on the Dock,
// following Focus filters and looking docks up, with the texts an automation shows.

#include "core/automation/DockEntity.h"
#include "core/automation/DockIntentError.h"
#include "core/automation/DockIntents.h"
#include "core/switching/DockSwitcher.h"
#include "fakes/FakeSwitchNotice.h"
#include "support/StoreTestFixture.h"
#include "support/SwitchingActions.h"
#include "support/TestRegistry.h"
#include "support/ThreeDocks.h"

#include <QtTest>

using namespace moorvane;
using namespace moorvane::testing;

namespace moorvane {

// Lets QCOMPARE say which error it got.
inline char *toString(const DockIntentError &error) {
    // These overloads live in namespace moorvane so that QCOMPARE finds them by argument-dependent
    // lookup and prints the error's text when a comparison fails.
    return QTest::toString(error.text());
}

inline char *toString(const DockEntity &entity) {
    // An entity prints as its name, a space, then its id.
    return QTest::toString(entity.name + QLatin1Char(' ') + entity.id.toString());
}

} // namespace moorvane

namespace {

using Docks = ThreeDocks;

// This is the store's message prefix when the restart fails. It ends in a space so that the
// process's error text, e.g. Dock is busy, follows it.
const QString restartFailed =
    QStringLiteral("The Dock list was written, but Moorvane could not restart Dock. ");

} // namespace

// The fixture base supplies store(), draft(), m_rig, m_docks and the rig set-up and tear-down used
// below.
class DockIntentsTest : public QObject, private StoreTestFixture<Docks> {
    Q_OBJECT

private:
    // Records each dock whose switch is announced. It lives across switching() calls, so every
    // announcement in a test lands in one list.
    fakes::FakeSwitchNotice m_notice;
    std::unique_ptr<SwitchReporting> m_announcing;
    std::unique_ptr<DockIntents> m_intents;
    std::optional<SwitchingActions> m_switching;

    // Called once the store has started: the intents hold on to it.
    DockIntents &intents() {
        // Each call builds a new DockIntents over the current store, which replaces the previous
        // one, so each query reads the store as it is then.
        m_intents = std::make_unique<DockIntents>(store(), m_rig->workspace);
        return *m_intents;
    }
    SwitchingActions &switching() {
        // The reporting object is rebuilt on each call over the rig's switcher and store, with
        // m_notice passed by address, so announcements go to the test's notice.
        m_announcing =
            std::make_unique<SwitchReporting>(*m_rig->switcher, store(), &m_notice, nullptr);
        // emplace replaces any earlier SwitchingActions; it is held in an optional because it can
        // only be built once the switcher exists.
        m_switching.emplace(SwitchingActions{*m_rig->switcher});
        return *m_switching;
    }

    void deleteDock(const QUuid &id) {
        // Deleting goes through the draft, which acts on its selected dock, so the dock is
        // selected first.
        draft().select(id);
        draft().deleteSelectedDock();
        QVERIFY(!store().library().profile(id));
    }

private Q_SLOTS:
    void init() {
        // Qt runs init before each test function, so every test gets a fresh rig and an empty
        // notice.
        setUpRig();
        m_notice = fakes::FakeSwitchNotice{};
    }
    void cleanup() {
        // The intents, actions and reporting are built over the rig's store and switcher, so they
        // are released before the rig is torn down.
        m_intents.reset();
        m_switching.reset();
        m_announcing.reset();
        tearDownRig();
    }

    void errorsSayWhatWentWrong_data() {
        QTest::addColumn<DockIntentError>("error");
        QTest::addColumn<QString>("text");
        QTest::newRow("missing")
            << DockIntentError::missing()
            << QStringLiteral("Moorvane cannot find this dock. It may have been deleted.");
        // failed() puts the fixed apply prefix in front of the store's message.
        QTest::newRow("failed with the store's message")
            << DockIntentError::failed(restartFailed + QStringLiteral("Dock is busy"))
            << QStringLiteral("Moorvane could not apply this dock. The Dock list was written, "
                              "but Moorvane could not restart Dock. Dock is busy");
        // A message that already equals the default is not doubled.
        QTest::newRow("failed with the default message")
            << DockIntentError::failed(QStringLiteral("Moorvane could not apply this dock."))
            << QStringLiteral("Moorvane could not apply this dock.");
        // An empty message leaves the default text alone.
        QTest::newRow("failed with no message")
            << DockIntentError::failed(QString())
            << QStringLiteral("Moorvane could not apply this dock.");
    }

    void errorsSayWhatWentWrong() {
        QFETCH(DockIntentError, error);
        QFETCH(QString, text);
        QCOMPARE(error.text(), text);
    }

    void errorsAreEqualOnlyWithTheSameKindAndMessage() {
        const DockIntentError busy = DockIntentError::failed(QStringLiteral("Dock is busy"));
        QCOMPARE(busy, DockIntentError::failed(QStringLiteral("Dock is busy")));
        QCOMPARE(DockIntentError::missing(), DockIntentError::missing());
        QVERIFY(busy != DockIntentError::failed(QStringLiteral("Dock is gone")));
        // Equality needs the same kind as well: failed with no message still differs from missing.
        QVERIFY(DockIntentError::failed(QString()) != DockIntentError::missing());
    }

    // A dock the Dock already shows is used without touching the Dock; any other is applied.
    void usingADockSwitchesToIt_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("written");
        QTest::newRow("the dock on the Dock") << QStringLiteral("Work") << false;
        QTest::newRow("another dock") << QStringLiteral("Home") << true;
    }

    void usingADockSwitchesToIt() {
        QFETCH(QString, target);
        QFETCH(bool, written);
        startStandard();
        const DockProfile wanted = m_docks.named(target);

        // Work is the active dock on the Dock, so using it reports alreadyActive, and any other
        // dock reports switched.
        const SwitchOutcome reply = switching().useDock(wanted.id);
        QCOMPARE(reply.kind(),
                 written ? SwitchOutcome::Kind::switched : SwitchOutcome::Kind::alreadyActive);
        QCOMPARE(reply.dock(), DockEntity::from(wanted));
        QCOMPARE(m_rig->dockWasWritten(), written);
        // A backup is made exactly when the Dock is written.
        QCOMPARE(m_rig->backups().isEmpty(), !written);
        QCOMPARE(m_rig->dockSignature(), wanted.layoutSignature());
        QCOMPARE(store().library().activeProfileID, wanted.id);
        // The notice is shown once in both rows, even when nothing was written.
        QCOMPARE(m_notice.shown(), QList<DockProfile>{wanted});
    }

    // An automation made before the dock was deleted still names it.
    void usingADeletedDockFailsAsMissing() {
        startStandard();
        deleteDock(m_docks.home.id);
        // The process calls are counted before, to prove that the missing dock causes no restart.
        const qsizetype restarts = m_rig->processes.calls().size();

        const SwitchOutcome reply = switching().useDock(m_docks.home.id);
        QCOMPARE(reply.kind(), SwitchOutcome::Kind::missing);
        QCOMPARE(reply.message(),
                 QStringLiteral("Moorvane cannot find this dock. It may have been deleted."));
        QCOMPARE(m_rig->processes.calls().size(), restarts);
        QCOMPARE(m_notice.shown(), QList<DockProfile>{});
    }

    void aFailedApplyFailsWithTheStoresMessage_data() {
        QTest::addColumn<int>("exitStatus"); // -1: the restart cannot start
        QTest::addColumn<QString>("text");
        QTest::newRow("the restart fails")
            << 2
            << QStringLiteral("Moorvane could not apply this dock. The Dock list was written, "
                              "but Moorvane could not restart Dock. Dock is busy");
        QTest::newRow("the restart cannot start")
            << -1
            << QStringLiteral("Moorvane could not apply this dock. The Dock list was written, "
                              "but Moorvane could not restart Dock. No such file or directory");
    }

    void aFailedApplyFailsWithTheStoresMessage() {
        QFETCH(int, exitStatus);
        QFETCH(QString, text);
        startStandard();
        // A start failure and a nonzero exit take different paths, but both end in the same
        // message form.
        if (exitStatus < 0) {
            m_rig->processes.failToStart(QStringLiteral("No such file or directory"));
        } else {
            // The trailing newline of the process's error output does not appear in the expected
            // text.
            m_rig->processes.exitWith(exitStatus, "Dock is busy\n");
        }

        const SwitchOutcome reply = switching().useDock(m_docks.home.id);
        QCOMPARE(reply.kind(), SwitchOutcome::Kind::failed);
        // The reply's text is the failed error built from the store's last error, so the two
        // cannot drift apart.
        QCOMPARE(reply.message(),
                 DockIntentError::failed(store().lastError().value_or(QString())).text());
        QCOMPARE(reply.message(), text);
        // A failed apply leaves Work active.
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
    }

    // A second copy of Moorvane may not save: the action fails with the store's reason.
    void aStoreThatCannotSaveFailsWithItsMessage() {
        startStandard();
        // The second store is started over the same rig, and the switcher is pointed at it. The
        // actions are built directly, without switching(), so no reporting is attached.
        const std::unique_ptr<DockLibraryStore> second = m_rig->startAnother();
        m_rig->switchWith(*second);
        SwitchingActions other{*m_rig->switcher};

        const SwitchOutcome reply = other.useDock(m_docks.home.id);
        QCOMPARE(reply.kind(), SwitchOutcome::Kind::failed);
        // The store's error starts with the fixture's savePrefix, and the reply adds only the
        // apply prefix.
        QVERIFY2(second->lastError()->startsWith(savePrefix), qPrintable(reply.message()));
        QCOMPARE(reply.message(),
                 QStringLiteral("Moorvane could not apply this dock. ") + *second->lastError());
        // When the store cannot save, nothing reaches the Dock.
        QVERIFY(!m_rig->dockWasWritten());
    }

    // A tile moved by hand makes the active dock read as no dock, until it is applied again.
    void theCurrentDockIsTheActiveOneWhileTheDockShowsIt() {
        startStandard();
        QCOMPARE(intents().currentDockName(), QStringLiteral("Work"));

        QList<DockItem> moved = m_docks.work.items;
        // Swapping the first two tiles makes the shown layout differ from Work's, so no dock is
        // current while Work stays active.
        moved.swapItemsAt(0, 1);
        m_rig->showOnDock(moved, *m_docks.work.otherItems);
        QCOMPARE(intents().currentDockName(), QString());
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);

        // Work is still the active dock, but the Dock no longer shows it, so using it writes the
        // Dock again.
        QVERIFY(switching().useDock(m_docks.work.id).succeeded());
        QVERIFY(m_rig->dockWasWritten());
        QCOMPARE(intents().currentDockName(), QStringLiteral("Work"));

        QVERIFY(switching().useDock(m_docks.home.id).succeeded());
        QCOMPARE(intents().currentDockName(), QStringLiteral("Home"));
    }

    // Without an active dock nothing is current, even when the Dock shows a dock's layout.
    void withoutAnActiveDockNothingIsCurrent() {
        DockLibrary library = m_docks.library();
        // Both the active id and the last applied signature are cleared, so a matching layout
        // alone names no dock.
        library.activeProfileID.reset();
        library.lastAppliedSignature.reset();
        m_rig->showOnDock(m_docks.work.items, *m_docks.work.otherItems);
        m_rig->start(library);

        QCOMPARE(intents().currentDockName(), QString());
    }

    // A Focus with no dock, turning on, ends the Focus before it: the Dock goes back to the
    // dock from before, once.
    void aFocusWithoutADockReturnsToTheRecordedDock() {
        startStandard();
        // Switching for a Focus records the dock it left, Work, to return to later.
        switching().focusChanged(m_docks.home.id);
        QCOMPARE(store().library().activeProfileID, m_docks.home.id);
        QCOMPARE(store().library().focusRestoreProfileID, m_docks.work.id);

        // With no dock for the Focus, the recorded Work is applied and the record cleared.
        switching().focusChanged(std::nullopt);
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        QCOMPARE(m_rig->dockSignature(), m_docks.work.layoutSignature());
        QCOMPARE(store().library().focusRestoreProfileID, std::nullopt);

        const qsizetype restarts = m_rig->processes.calls().size();
        // With nothing recorded, a second end of a Focus restarts nothing and changes nothing.
        switching().focusChanged(std::nullopt);
        QCOMPARE(m_rig->processes.calls().size(), restarts);
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
    }

    void overlappingFocusesEndOnTheDockFromBeforeTheFirst() {
        startStandard();
        switching().focusChanged(m_docks.home.id);
        // The second Focus keeps Work as the dock to return to, not Home.
        switching().focusChanged(m_docks.play.id);
        QCOMPARE(store().library().activeProfileID, m_docks.play.id);
        QCOMPARE(intents().currentDockName(), QStringLiteral("Play"));

        switching().focusChanged(std::nullopt);
        // The first end returns to Work; the second finds nothing recorded.
        switching().focusChanged(std::nullopt);
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        QCOMPARE(m_rig->dockSignature(), m_docks.work.layoutSignature());
        QCOMPARE(intents().currentDockName(), QStringLiteral("Work"));
        // The cleared record is also in the saved library, not only in memory.
        QCOMPARE(m_rig->libraryOnDisk().focusRestoreProfileID, std::nullopt);
    }

    // A Focus never fails: a dock that is gone changes nothing, and a failed apply leaves the
    // Dock's active dock alone while the store shows its own error.
    void aFocusThatCannotSwitchLeavesTheActiveDock_data() {
        QTest::addColumn<bool>("deleted");
        QTest::newRow("the Focus's dock was deleted") << true;
        QTest::newRow("the restart fails") << false;
    }

    void aFocusThatCannotSwitchLeavesTheActiveDock() {
        QFETCH(bool, deleted);
        startStandard();
        if (deleted) {
            deleteDock(m_docks.home.id);
        } else {
            m_rig->processes.exitWith(2, "Dock is busy\n");
        }

        // focusChanged returns an optional outcome; here one is expected, carrying the failure
        // kind.
        const std::optional<SwitchOutcome> reply = switching().focusChanged(m_docks.home.id);
        QVERIFY(reply);
        QCOMPARE(reply->kind(),
                 deleted ? SwitchOutcome::Kind::missing : SwitchOutcome::Kind::failed);
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        QCOMPARE(m_notice.shown(), QList<DockProfile>{});
        if (deleted) {
            QVERIFY(!m_rig->dockWasWritten());
            // A missing dock presents nothing, while a failed restart presents the store's own
            // message.
            QCOMPARE(m_rig->presenter.presented(), QStringList{});
        } else {
            QCOMPARE(m_rig->presenter.presented(),
                     QStringList{restartFailed + QStringLiteral("Dock is busy")});
        }
    }

    void entitiesFollowTheRequestedOrderWithoutDeletedDocks() {
        startStandard();
        deleteDock(m_docks.home.id);
        // Requested order is kept. The deleted Home and a fresh random id are both dropped.
        const QList<QUuid> ids = {m_docks.play.id, m_docks.home.id, QUuid::createUuid(),
                                  m_docks.work.id};

        QCOMPARE(intents().entities(ids), (QList<DockEntity>{DockEntity::from(m_docks.play),
                                                             DockEntity::from(m_docks.work)}));
        QCOMPARE(intents().entities({}), QList<DockEntity>{});
    }

    // Two docks sharing an id, as a hand-edited library file may hold: the first one counts.
    void anIdNamesTheFirstDockWithIt() {
        DockProfile twin = m_docks.home;
        twin.name = QStringLiteral("Home again");
        DockLibrary library = m_docks.library();
        library.profiles.append(twin);
        m_rig->showOnDock(m_docks.work.items, *m_docks.work.otherItems);
        // The library is started with four profiles; the check that follows confirms that loading
        // kept the duplicate.
        m_rig->start(library);
        QCOMPARE(store().library().profiles.size(), 4);

        // Both lookups give the first Home, not Home again, and a repeated id in the request
        // yields a repeated entity.
        QCOMPARE(
            intents().entities({m_docks.home.id, m_docks.home.id}),
            (QList<DockEntity>{DockEntity::from(m_docks.home), DockEntity::from(m_docks.home)}));
    }

    void suggestedEntitiesAreEveryDockInLibraryOrder() {
        startStandard();
        draft().select(m_docks.play.id);
        draft().rename(QStringLiteral("Games"));
        draft().save();
        // The renamed dock keeps its place under its new name, and the new dock goes last.
        const DockProfile added = draft().createDock(QStringLiteral("Travel")).value();

        QCOMPARE(intents().suggestedEntities(),
                 (QList<DockEntity>{DockEntity::from(m_docks.work), DockEntity::from(m_docks.home),
                                    DockEntity{m_docks.play.id, QStringLiteral("Games")},
                                    DockEntity{added.id, QStringLiteral("Travel")}}));
    }
};

// The macro supplies main; the moc include is needed for the Q_OBJECT class in this .cpp.
MOORVANE_TEST_GUILESS_MAIN(DockIntentsTest)
#include "tst_dock_intents.moc"
