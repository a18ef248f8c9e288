// After a write the Dock is restarted and read again: what it did not keep is told, a Dock
// that does not come back is told, and the wait for it leaves the event loop running.

#include "core/dock/DockKeys.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "support/StoreTestFixture.h"
#include "support/TestRegistry.h"

#include <QTimer>
#include <QtTest>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// Work is on the Dock; Home has two applications and a link.
struct Docks {
    DockProfile work = dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"),
                            {app(QStringLiteral("Mail"), QStringLiteral("com.apple.mail"))},
                            {folder(QStringLiteral("/Users/me/Downloads"))});
    DockProfile home =
        dock(QStringLiteral("Home"), QStringLiteral("30D158"),
             {app(QStringLiteral("Notes"), QStringLiteral("com.apple.Notes")),
              app(QStringLiteral("Music"), QStringLiteral("com.apple.Music"))},
             {DockOtherItem::link(QUuid::createUuid(), QStringLiteral("https://example.org"),
                                  QStringLiteral("Example"))});

    DockLibrary library() const {
        return DockLibrary({work, home}, work.id, work.layoutSignature(), std::nullopt);
    }
};

using Answers = QList<QList<qint64>>;

// The array under the key without the elements at the given positions, as a Dock that could
// not use those tiles leaves it.
PlistValue without(const PlistValue &array, const QList<int> &dropped) {
    QList<PlistValue> kept;
    const QList<PlistNode> tiles = array.node().elements();
    for (int i = 0; i < tiles.size(); ++i) {
        if (!dropped.contains(i)) {
            kept.append(tiles.at(i).copy());
        }
    }
    return PlistValue::array(kept);
}

// A Dock that is seen running, ends, and is then away for `away` looks before it runs again.
Answers returnsAfter(int away) {
    Answers answers{{100}};
    for (int i = 0; i < away; ++i) {
        answers.append(QList<qint64>{});
    }
    answers.append(QList<qint64>{200});
    return answers;
}

} // namespace

class ApplyVerificationTest : public QObject, private StoreTestFixture<Docks> {
    Q_OBJECT

private:
    // While the Dock restarts it drops the given tiles of each side.
    void dockDrops(const QList<int> &apps, const QList<int> &others) {
        m_rig->processes.setWhileRunning([this, apps, others] {
            fakes::FakeDockPreferenceDomain &domain = m_rig->domain;
            domain.set(DockKeys::persistentApps,
                       without(domain.value(DockKeys::persistentApps), apps));
            domain.set(DockKeys::persistentOthers,
                       without(domain.value(DockKeys::persistentOthers), others));
        });
    }

private Q_SLOTS:
    void init() { setUpRig(); }
    void cleanup() { tearDownRig(); }

    void theUserHearsWhatDidNotStay_data() {
        QTest::addColumn<Answers>("answers");
        QTest::addColumn<QList<int>>("droppedApps");
        QTest::addColumn<QList<int>>("droppedOthers");
        QTest::addColumn<QString>("notice");
        QTest::addColumn<bool>("waits");

        QTest::newRow("the Dock kept everything")
            << returnsAfter(0) << QList<int>{} << QList<int>{} << QString() << false;
        QTest::newRow("the Dock dropped two")
            << returnsAfter(0) << QList<int>{0} << QList<int>{0}
            << QStringLiteral("2 items did not stay on the Dock: \u201CNotes\u201D, "
                              "\u201CExample\u201D.")
            << false;
        QTest::newRow("the Dock dropped one")
            << returnsAfter(0) << QList<int>{1} << QList<int>{}
            << QStringLiteral("1 item did not stay on the Dock: \u201CMusic\u201D.") << false;
        QTest::newRow("the Dock came back late, within the bound")
            << returnsAfter(30) << QList<int>{} << QList<int>{} << QString() << true;
        QTest::newRow("the ended Dock lingers before the new one starts")
            << Answers{{100}, {100}, {100}, {100, 200}} << QList<int>{} << QList<int>{} << QString()
            << true;
        QTest::newRow("the Dock never came back")
            << Answers{{100}, {}} << QList<int>{} << QList<int>{}
            << PreferenceFileDockTarget::noReturnNotice() << true;
        QTest::newRow("no Dock ran: none is waited for, the file is still read back")
            << Answers{{}} << QList<int>{0} << QList<int>{}
            << QStringLiteral("1 item did not stay on the Dock: \u201CNotes\u201D.") << false;
    }
    void theUserHearsWhatDidNotStay() {
        QFETCH(Answers, answers);
        QFETCH(QList<int>, droppedApps);
        QFETCH(QList<int>, droppedOthers);
        QFETCH(QString, notice);
        QFETCH(bool, waits);
        startStandard();
        m_rig->workspace.setDockProcessAnswers(answers);
        dockDrops(droppedApps, droppedOthers);
        // Windows go on drawing while the Dock is waited for: a queued event is delivered
        // while the switch runs only when it waited.
        bool deliveredWhileApplying = false;
        QTimer::singleShot(0, &store(), [&] { deliveredWhileApplying = store().isApplying(); });

        const SwitchOutcome applied =
            m_rig->run(SwitchRequest::toDock(m_docks.home.id, SwitchRequest::Source::window));

        QCOMPARE(applied.kind(), SwitchOutcome::Kind::switched);
        QCOMPARE(applied.reason(), notice);
        QCOMPARE(store().lastError(),
                 notice.isEmpty() ? std::nullopt : std::optional<QString>(notice));
        // The write took: the dock is recorded as active, with what the Dock kept of it.
        QCOMPARE(store().library().activeProfileID, m_docks.home.id);
        QCOMPARE(m_rig->libraryOnDisk().activeProfileID, m_docks.home.id);
        QCOMPARE(store().library().lastAppliedSignature, m_rig->dockSignature());
        QVERIFY(!store().isApplying());
        QCOMPARE(m_rig->presenter.presented(), QStringList());
        QCOMPARE(deliveredWhileApplying, waits);
    }

    // A switch from a shortcut or an automation took even when tiles did not stay: it says so
    // beside its success, not as a failure.
    void aSwitchThatLostTilesStillSucceeds() {
        startStandard();
        m_rig->workspace.setDockProcessAnswers(returnsAfter(0));
        dockDrops({0}, {});
        const SwitchOutcome outcome =
            m_rig->run(SwitchRequest::toDock(m_docks.home.id, SwitchRequest::Source::shortcut));

        QCOMPARE(outcome.kind(), SwitchOutcome::Kind::switched);
        QCOMPARE(outcome.notKept(), QStringList{QStringLiteral("Notes")});
        QCOMPARE(outcome.message(),
                 QStringLiteral("1 item did not stay on the Dock: \u201CNotes\u201D."));
    }

    // The notice of one apply does not outlive it.
    void theNextCleanApplyClearsTheNotice() {
        startStandard();
        m_rig->workspace.setDockProcessAnswers(returnsAfter(0));
        dockDrops({0}, {});
        QVERIFY(!m_rig->run(SwitchRequest::toDock(m_docks.home.id, SwitchRequest::Source::window))
                     .reason()
                     .isEmpty());
        m_rig->workspace.setDockProcessAnswers({{200}, {300}});

        const SwitchOutcome clean =
            m_rig->run(SwitchRequest::toDock(m_docks.work.id, SwitchRequest::Source::window));

        QCOMPARE(clean.reason(), QString());
        QCOMPARE(store().lastError(), std::nullopt);
    }
};

MOORVANE_TEST_GUILESS_MAIN(ApplyVerificationTest)
#include "tst_apply_verification.moc"
