// Writing a dock to the Dock through the store: what is written, the backup before it, what
// is recorded and run after a success, and that a failure changes nothing but the message.

#include "core/dock/DockApplicatorError.h"
#include "core/dock/DockKeys.h"
#include "core/signature/DockLayout.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "support/ModelPrinting.h"
#include "support/StoreTestFixture.h"
#include "support/TestRegistry.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <functional>
#include <memory>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// Takes the item by value and returns the changed copy, so it can wrap an app(...) call inline in
// a list. Home's Notes tile is marked this way, which is why the action tests expect Notes to be
// activated when it runs and launched once it is installed but not running.
DockItem opensWhenUsed(DockItem item) {
    item.opensWhenUsed = true;
    return item;
}

// Work is active and on the Dock. Home opens Notes, quits other applications and carries
// Dock settings of its own.
struct Docks {
    // Work's first item, Mail, is what theDraftOrTheSavedDockIsWritten removes when Work stays
    // selected in the editor.
    DockProfile work = dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"),
                            {app(QStringLiteral("Mail"), QStringLiteral("com.apple.mail")),
                             app(QStringLiteral("Safari"), QStringLiteral("com.apple.Safari"))},
                            {folder(QStringLiteral("/Users/me/Downloads"))});
    // Home is built by a lambda that runs at once, because quitOthersOnSwitch and the appearance
    // can only be set after dock(...) returns. The link tile gets a fresh id each time a Docks is
    // made.
    DockProfile home = [] {
        DockProfile profile =
            dock(QStringLiteral("Home"), QStringLiteral("FF9F0A"),
                 {opensWhenUsed(app(QStringLiteral("Notes"), QStringLiteral("com.apple.Notes"))),
                  app(QStringLiteral("Music"), QStringLiteral("com.apple.Music"))},
                 {DockOtherItem::link(QUuid::createUuid(), QStringLiteral("https://example.org"),
                                      QStringLiteral("Example"))});
        // This flag is what gives the switch-action tests their expected list of applications to
        // quit.
        profile.quitOthersOnSwitch = true;
        DockAppearance appearance;
        // 36 is the tile size expected when the saved Home, rather than a draft, is written.
        appearance.tileSize = 36;
        appearance.autohide = true;
        profile.appearance = appearance;
        return profile;
    }();

    // Both docks, Work active and recorded with its own layout signature, so the store starts as
    // if Work had already been applied.
    DockLibrary library() const {
        return DockLibrary({work, home}, work.id, work.layoutSignature(), std::nullopt);
    }
};

// none arranges nothing, flush makes writing the Dock's preferences fail, restartDoesNotStart
// makes the restart process fail to launch, and restartFails lets it run but exit with status 2.
enum class Failure { none, flush, restartDoesNotStart, restartFails };

// Arranges the failure and gives the message the user should read for it.
QString arrange(StoreRig &rig, Failure failure) {
    // Each case sets up the fake and returns the exact description the store should report, so
    // tests can compare lastError and the presented alerts with it as plain strings.
    switch (failure) {
    case Failure::none:
        // No failure means no message; callers that pass none ignore the result.
        return {};
    case Failure::flush:
        // The flush error's own text is not part of the expected message: the user reads the
        // generic preference-write description.
        rig.domain.failFlushes(QStringLiteral("disk full"));
        return DockApplicatorError::preferenceWriteFailed().description();
    case Failure::restartDoesNotStart:
        rig.processes.failToStart(QStringLiteral("No such file or directory"));
        // The launch error text is carried unchanged into the restart message.
        return DockApplicatorError::dockRestartFailed(QStringLiteral("No such file or directory"))
            .description();
    case Failure::restartFails:
        // The process output ends in a newline, yet the expected message holds "Dock is busy"
        // without it, so the store must trim what the process printed.
        rig.processes.exitWith(2, "Dock is busy\n");
        return DockApplicatorError::dockRestartFailed(QStringLiteral("Dock is busy")).description();
    }
    // Reached only for a value outside the enumerators, since each one returns inside the switch.
    return {};
}

using StoreEdit = std::function<void(StoreRig &, const Docks &)>;

} // namespace

// Both types must be known to the meta-type system to serve as QTest data columns and be read back
// with QFETCH.
Q_DECLARE_METATYPE(Failure)
Q_DECLARE_METATYPE(StoreEdit)

class StoreApplyTest : public QObject, private StoreTestFixture<Docks> {
    Q_OBJECT

private Q_SLOTS:
    // Runs before every test function and every data row, so each row starts from a new rig and
    // nothing leaks between rows.
    void init() { setUpRig(); }
    void cleanup() { tearDownRig(); }

    // The draft is written only for the selected dock and only when asked for; otherwise the
    // saved dock is.
    void theDraftOrTheSavedDockIsWritten_data() {
        // The three rows cover the draft of the selected dock, its saved version, and a draft of a
        // dock other than the one applied.
        QTest::addColumn<bool>("selectHome");
        QTest::addColumn<bool>("useDraft");
        QTest::addColumn<bool>("draftWritten");
        QTest::newRow("draft of the selected dock") << true << true << true;
        QTest::newRow("saved version of the selected dock") << true << false << false;
        QTest::newRow("another dock than the selected one") << false << true << false;
    }

    // In the third row Work stays in the editor and is edited, while Home is applied, so Home's
    // stored layout and tile size 36 must be what lands on the Dock.
    void theDraftOrTheSavedDockIsWritten() {
        QFETCH(bool, selectHome);
        QFETCH(bool, useDraft);
        QFETCH(bool, draftWritten);
        startStandard();
        if (selectHome) {
            // Without this the editor keeps Work, the dock the standard start leaves selected.
            draft().select(m_docks.home.id);
        }
        // Unsaved edits of whichever dock is in the editor.
        draft().removeItem(draft().items().constFirst().id);
        draft().addFolder(QStringLiteral("/Users/me/Projects"));
        draft().setQuitOthers(false);
        DockAppearance draftAppearance;
        draftAppearance.tileSize = 20;
        draft().setAppearance(draftAppearance);
        // Read after all edits, so the expected signature is built from exactly what the draft
        // holds.
        const QList<DockItem> draftApps = draft().items();
        const QList<DockOtherItem> draftOthers = draft().others();

        m_rig->apply(m_docks.home.id, useDraft);

        QVERIFY(!store().lastError());
        // The expected signature is the draft's layout only when the draft is written; otherwise
        // it is Home's stored signature.
        const QString written = draftWritten ? DockLayout::signature(draftApps, draftOthers)
                                             : m_docks.home.layoutSignature();
        QCOMPARE(m_rig->dockSignature(), written);
        // 20 comes from the draft's appearance, 36 from Home's saved one.
        QCOMPARE(m_rig->applicator.readAppearance().tileSize, draftWritten ? 20.0 : 36.0);
        QCOMPARE(store().library().lastAppliedSignature, written);
        QCOMPARE(store().liveSignature(), written);
        // Using the dock the editor shows saves its edits first; any other dock is written as
        // stored and stays so.
        if (draftWritten) {
            // The written draft must also be saved into Home on disk, so the library and the Dock
            // agree.
            QCOMPARE(m_rig->libraryOnDisk().profile(m_docks.home.id)->layoutSignature(), written);
        } else {
            // Nothing of Home changes on disk when its stored version is written.
            QCOMPARE(m_rig->libraryOnDisk().profile(m_docks.home.id), m_docks.home);
        }
    }

    // Dock settings that are absent or switched off leave the Dock's own settings alone.
    void dockSettingsAreWrittenOnlyWhenEnabled_data() {
        // An optional column lets one row carry no appearance at all.
        QTest::addColumn<std::optional<DockAppearance>>("appearance");
        QTest::addColumn<bool>("written");
        DockAppearance on;
        on.tileSize = 30;
        // A copy of the enabled settings with only isEnabled changed, so the switched-off row
        // differs from the switched-on one in that flag alone.
        DockAppearance off = on;
        off.isEnabled = false;
        QTest::newRow("none") << std::optional<DockAppearance>() << false;
        QTest::newRow("switched off") << std::optional<DockAppearance>(off) << false;
        QTest::newRow("switched on") << std::optional<DockAppearance>(on) << true;
    }

    void dockSettingsAreWrittenOnlyWhenEnabled() {
        QFETCH(std::optional<DockAppearance>, appearance);
        QFETCH(bool, written);
        startStandard();
        // A tile size of 50 that only a write of the dock's own settings would replace, so leaving
        // it alone can be observed.
        m_rig->domain.set(DockKeys::tileSize, PlistValue::real(50));
        draft().setAppearance(appearance);
        m_rig->applySelected();
        QVERIFY(!store().lastError());
        // Expects 30 when enabled settings were written; in the absent and switched-off rows the
        // preset 50 must remain.
        QCOMPARE(m_rig->applicator.readAppearance().tileSize, written ? 30.0 : 50.0);
    }

    // A dock read from a file without a documents-side list gets the live one when the
    // library is loaded, so applying it shows the same documents side as before, and the
    // recorded layout includes it.
    void aDockWithoutDocumentsSideKeepsTheLiveOne() {
        // A copy of Home with no documents-side list, as a dock read from an older file would be.
        DockProfile old = m_docks.home;
        old.otherItems.reset();
        const QList<DockOtherItem> live = {folder(QStringLiteral("/Users/me/Desktop")),
                                           folder(QStringLiteral("/Users/me/Downloads"))};
        // The live Dock shows Work's apps with two folders that neither stored dock has.
        m_rig->showOnDock(m_docks.work.items, live);
        // No last-applied signature is recorded, so nothing marks the live Dock as matching a
        // stored dock.
        m_rig->start(DockLibrary({m_docks.work, old}, m_docks.work.id, std::nullopt, std::nullopt));

        m_rig->apply(old.id, false);
        QVERIFY(!store().lastError());
        // The expected layout joins the old dock's own apps with the live folders picked up at
        // load.
        const QString expected = DockLayout::signature(old.items, live);
        QCOMPARE(m_rig->dockSignature(), expected);
        QCOMPARE(store().library().lastAppliedSignature, expected);
        // The part after '#' lists the two live folders in their live order, with the paths
        // lowercased as the signature writes them.
        QVERIFY(store().library().lastAppliedSignature->endsWith(
            QStringLiteral("#folder:/users/me/desktop:1,3,0|folder:/users/me/downloads:1,3,0")));
        QCOMPARE(m_rig->libraryOnDisk().lastAppliedSignature, expected);
    }

    // Every write leaves the ten newest backups, whether the write took or not.
    void aWriteKeepsTheTenNewestBackups_data() {
        // The backup pruning is checked both when the write succeeds and when the flush fails.
        QTest::addColumn<Failure>("failure");
        QTest::newRow("success") << Failure::none;
        QTest::newRow("flush fails") << Failure::flush;
    }

    void aWriteKeepsTheTenNewestBackups() {
        QFETCH(Failure, failure);
        startStandard();
        QVERIFY(QDir().mkpath(m_rig->backupsPath()));
        // Twelve older backups, named by seconds 00 to 11 with zero padding and modified one
        // second apart from createdTime, so names and times give the same order.
        for (int second = 0; second < 12; ++second) {
            QFile old(m_rig->backupsPath() + QStringLiteral("/dock-2026-01-01T00-00-%1Z.plist")
                                                 .arg(second, 2, 10, QLatin1Char('0')));
            QVERIFY(old.open(QIODevice::WriteOnly));
            QVERIFY(
                old.setFileTime(createdTime.addSecs(second), QFileDevice::FileModificationTime));
        }
        // The message is not needed here; only the failure setup is.
        arrange(*m_rig, failure);

        m_rig->apply(m_docks.home.id, false);

        const QStringList left = m_rig->backups();
        // Twelve old plus the new one make thirteen; keeping ten drops seconds 00 to 02, keeps 03
        // to 11 and the new backup, which the next three checks confirm at both edges.
        QCOMPARE(left.size(), 10);
        QVERIFY(left.contains(QStringLiteral("dock-2026-12-14T11-45-17Z.plist")));
        QVERIFY(!left.contains(QStringLiteral("dock-2026-01-01T00-00-02Z.plist")));
        QVERIFY(left.contains(QStringLiteral("dock-2026-01-01T00-00-03Z.plist")));
    }

    // The backup holds the Dock as it was before Moorvane wrote to it, and stays when the
    // write fails.
    void theBackupHoldsTheDockBeforeTheWrite_data() {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("success") << Failure::none;
        QTest::newRow("flush fails") << Failure::flush;
        QTest::newRow("restart fails") << Failure::restartFails;
    }

    void theBackupHoldsTheDockBeforeTheWrite() {
        QFETCH(Failure, failure);
        startStandard();
        // The preference values before any write, to compare with what the backup holds.
        const PlistValue appsBefore = m_rig->domain.value(DockKeys::persistentApps);
        const PlistValue othersBefore = m_rig->domain.value(DockKeys::persistentOthers);
        QCOMPARE(m_rig->backups(), QStringList{});
        arrange(*m_rig, failure);

        m_rig->apply(m_docks.home.id, false);
        // One backup, named from the rig's fixed clock, exists even in the failure rows, since it
        // is taken before the write.
        QCOMPARE(m_rig->backups(), QStringList{QStringLiteral("dock-2026-12-14T11-45-17Z.plist")});
        const PlistValue backup = PlistValue::fromBytes(
            readFile(m_rig->backupsPath() + QStringLiteral("/dock-2026-12-14T11-45-17Z.plist")));
        // The backup plist must hold the apps and others lists exactly as they were before the
        // apply.
        QCOMPARE(backup.node().member(DockKeys::persistentApps).copy(), appsBefore);
        QCOMPARE(backup.node().member(DockKeys::persistentOthers).copy(), othersBefore);
    }

    void aFailedApplyChangesNothingButTheMessage_data() {
        QTest::addColumn<Failure>("failure");
        QTest::newRow("the Dock's list cannot be written") << Failure::flush;
        QTest::newRow("the restart cannot start") << Failure::restartDoesNotStart;
        QTest::newRow("the restart fails") << Failure::restartFails;
    }

    // Every observable part of the store, the draft, the library file and the workspace is
    // snapshotted before the apply and compared after it; only lastError and the alert may change.
    void aFailedApplyChangesNothingButTheMessage() {
        QFETCH(Failure, failure);
        startStandard();
        draft().rename(QStringLiteral("Office")); // unsaved edits survive a failure
        const QString message = arrange(*m_rig, failure);
        const DockLibrary before = store().library();
        const QByteArray fileBefore = readFile(m_rig->libraryPath());
        const QString liveBefore = store().liveSignature();
        QList<bool> applying;
        // Records isApplying at each change; the expected sequence is exactly one rise and one
        // fall.
        connect(&store(), &DockLibraryStore::isApplyingChanged, this,
                [&] { applying.append(store().isApplying()); });
        std::optional<QString> errorWhilePresented;
        // Captures lastError while the alert is shown, proving the message is already set when the
        // presenter runs.
        m_rig->presenter.setWhilePresenting([&] { errorWhilePresented = store().lastError(); });

        m_rig->apply(m_docks.home.id, false);

        QCOMPARE(store().lastError(), message);
        QCOMPARE(m_rig->presenter.presented(), QStringList{message});
        QCOMPARE(errorWhilePresented, message);
        QCOMPARE(applying, (QList<bool>{true, false}));
        QCOMPARE(store().library(), before);
        // The active dock stays Work, since Home was never recorded as applied.
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        QCOMPARE(readFile(m_rig->libraryPath()), fileBefore);
        QCOMPARE(store().liveSignature(), liveBefore);
        // The editor is neither switched to Home nor reloaded, so the unsaved rename to Office
        // survives.
        QCOMPARE(draft().selectedProfileID(), m_docks.work.id);
        QCOMPARE(draft().name(), QStringLiteral("Office"));
        // Home quits other applications and opens Notes, yet none of that runs after a failure.
        QCOMPARE(m_rig->workspace.terminated(), QList<QString>{});
        QCOMPARE(m_rig->workspace.activated(), QList<QString>{});
        QCOMPARE(m_rig->workspace.launched(), QList<QString>{});
    }

    // A switch from a shortcut has no window to show its failure in: a library that cannot be
    // saved after the Dock changed must still be told, as a change made but not recorded.
    void aSaveThatFailsAfterTheWriteIsShown() {
        // Replacing the library file with a directory makes every save fail while the Dock itself
        // can still be written.
        startStandard();
        QVERIFY(QFile::remove(m_rig->libraryPath()));
        QVERIFY(QDir().mkpath(m_rig->libraryPath()));

        const StoreResult<> applied = m_rig->apply(m_docks.home.id, false);

        QVERIFY(m_rig->dockWasWritten());
        QVERIFY(!applied.ok());
        // The message names the dock now on the Dock and then gives the save error, and must
        // contain the library path.
        QVERIFY2(applied.error().startsWith(
                     QStringLiteral("The Dock now shows \u201CHome\u201D, but ") + savePrefix),
                 qPrintable(applied.error()));
        QVERIFY2(applied.error().contains(m_rig->libraryPath()), qPrintable(applied.error()));
        QCOMPARE(store().lastError(), applied.error());
        QCOMPARE(m_rig->presenter.presented(), QStringList{applied.error()});
        // A shortcut switch to Work while the library still cannot be saved must report the
        // unrecorded kind rather than a plain failure.
        QCOMPARE(m_rig->run(SwitchRequest::toDock(m_docks.work.id, SwitchRequest::Source::shortcut))
                     .kind(),
                 SwitchOutcome::Kind::unrecorded);
    }

    // A preference file that cannot be read is not an empty Dock: writing Moorvane's keys
    // would lose the user's others, and its backup would hold nothing.
    void anUnreadableDockIsNotWritten() {
        startStandard();
        // Reading the Dock's preferences fails, so neither the apps nor the others can be known.
        m_rig->domain.failReads(QStringLiteral("it is not a property list Moorvane can read"));

        const StoreResult<> applied = m_rig->apply(m_docks.home.id, false);

        QVERIFY(!applied.ok());
        QVERIFY2(
            applied.error().startsWith(QStringLiteral("The Dock's preferences cannot be read")),
            qPrintable(applied.error()));
        // No write and no backup at all, not even a backup of an empty Dock.
        QVERIFY(!m_rig->dockWasWritten());
        QCOMPARE(m_rig->backups(), QStringList{});
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        // Creating a dock from the live Dock must refuse as well, leaving the number of docks
        // unchanged.
        const qsizetype docks = store().library().profiles.size();
        QVERIFY(!store().createDockFromLiveDock(QStringLiteral("Empty")).ok());
        QCOMPARE(store().library().profiles.size(), docks);
    }

    // The Dock the user arranged by hand may exist nowhere else: without a backup it is not
    // overwritten.
    void withoutABackupTheDockIsNotWritten() {
        startStandard();
        // Deleting the backups folder and putting a plain file at its path makes the backup folder
        // impossible to create.
        const QString backups = store().backupsDirectory();
        QVERIFY(QDir(backups).removeRecursively());
        QFile blocker(backups);
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        const DockLibrary before = store().library();

        const StoreResult<> applied = m_rig->apply(m_docks.home.id, false);

        QVERIFY(!applied.ok());
        // The error names the backups path so the user can see where the backup could not go.
        QVERIFY2(applied.error().contains(backups), qPrintable(applied.error()));
        QVERIFY(!m_rig->dockWasWritten());
        QCOMPARE(store().library(), before);
        QCOMPARE(store().lastError(), applied.error());
        QCOMPARE(m_rig->presenter.presented(), QStringList{applied.error()});
        // isApplying must be down again after this early stop.
        QVERIFY(!store().isApplying());
    }

    // Checks that without a presenter, a failure still reaches lastError and leaves the active
    // dock as it was.
    void aStoreWithoutAPresenterReportsThroughItsMessage() {
        startStandard();
        // Torn down in dependency order: the switcher uses the draft and the draft uses the store,
        // so each goes before what it refers to.
        m_rig->reporting.reset();
        m_rig->switcher.reset();
        m_rig->draft.reset();
        m_rig->store.reset();
        // Rebuilt with only the library folder and the fixed clock, so no presenter is attached.
        m_rig->store = std::make_unique<DockLibraryStore>(
            m_rig->target, DockLibraryStore::Options{m_rig->base.path(), [] { return fixedNow; }});
        m_rig->draft = std::make_unique<DockDraft>(*m_rig->store);
        // The switcher is rebuilt over the new draft, since the old one referred to the draft just
        // destroyed.
        m_rig->switcher =
            std::make_unique<DockSwitcher>(*m_rig->draft, m_rig->target, &m_rig->actions);
        const QString message = arrange(*m_rig, Failure::flush);
        m_rig->apply(m_docks.home.id, false);
        QCOMPARE(store().lastError(), message);
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
    }

    // isApplying is up from before the Dock is touched until the actions after it are done.
    void isApplyingSpansTheWholeApply() {
        // Installing Notes without marking it running makes the apply launch it, giving the opened
        // count something to show.
        startStandard();
        m_rig->workspace.install(QStringLiteral("com.apple.Notes"),
                                 QStringLiteral("/Applications/Notes.app"));
        QStringList seen;
        // Takes a snapshot of all four counters at each isApplying change.
        connect(&store(), &DockLibraryStore::isApplyingChanged, this, [&] {
            seen.append(QStringLiteral("applying %1, backups %2, Dock writes %3, restarts %4, "
                                       "opened %5")
                            .arg(store().isApplying())
                            .arg(m_rig->backups().size())
                            .arg(m_rig->domain.flushCount())
                            .arg(m_rig->processes.calls().size())
                            .arg(m_rig->workspace.launched().size()));
        });
        m_rig->apply(m_docks.home.id, false);
        // The first change comes before any backup, write, restart or launch; the second comes
        // only after all four happened once.
        QCOMPARE(
            seen,
            (QStringList{
                QStringLiteral("applying 1, backups 0, Dock writes 0, restarts 0, opened 0"),
                QStringLiteral("applying 0, backups 1, Dock writes 1, restarts 1, opened 1")}));
        QVERIFY(!store().isApplying());
    }

    // Quitting and opening follow only a Dock that really changed.
    void switchActionsRunOnlyAfterASuccess_data() {
        QTest::addColumn<Failure>("failure");
        QTest::addColumn<StoreEdit>("edit");
        QTest::addColumn<QList<QString>>("terminated");
        QTest::addColumn<QList<QString>>("activated");
        const StoreEdit nothing = [](StoreRig &, const Docks &) {};
        // Mail and the Editor run but are not in Home, so Home's quitOthersOnSwitch quits them;
        // Music is in Home but not running.
        const QList<QString> others = {QStringLiteral("com.apple.mail"),
                                       QStringLiteral("org.example.Editor")};
        const QList<QString> notes = {QStringLiteral("com.apple.Notes")};

        // The plain row applies Home's saved version, as the editor holds Work.
        QTest::newRow("success") << Failure::none << nothing << others << notes;
        // An application on the keep-open list is spared, leaving only Mail to quit.
        QTest::newRow("with a keep-open list")
            << Failure::none << StoreEdit([](StoreRig &rig, const Docks &) {
                   rig.store->setAlwaysKeepOpen(
                       {KeepOpenApp{QStringLiteral("org.example.Editor"), QStringLiteral("Ed")}});
               })
            << QList<QString>{QStringLiteral("com.apple.mail")} << notes;
        // With Home in the editor and the draft applied, its quitOthers switched off stops all
        // quitting, but Notes is still activated.
        QTest::newRow("the draft does not quit")
            << Failure::none << StoreEdit([](StoreRig &rig, const Docks &docks) {
                   rig.draft->select(docks.home.id);
                   rig.draft->setQuitOthers(false);
               })
            << QList<QString>{} << notes;
        // Neither failure runs any action: nothing quit, nothing activated.
        QTest::newRow("the Dock's list cannot be written")
            << Failure::flush << nothing << QList<QString>{} << QList<QString>{};
        QTest::newRow("the restart fails")
            << Failure::restartFails << nothing << QList<QString>{} << QList<QString>{};
    }

    void switchActionsRunOnlyAfterASuccess() {
        QFETCH(Failure, failure);
        QFETCH(StoreEdit, edit);
        QFETCH(QList<QString>, terminated);
        QFETCH(QList<QString>, activated);
        startStandard();
        // The program's own bundle is running and not in Home, yet it never appears in the
        // expected quit list.
        m_rig->workspace.setOwnBundleIdentifier(QStringLiteral("org.moorvane.Moorvane"));
        m_rig->workspace.setRunning({{QStringLiteral("com.apple.mail"), true},
                                     {QStringLiteral("org.example.Editor"), true},
                                     {QStringLiteral("com.apple.Notes"), true},
                                     {QStringLiteral("org.moorvane.Moorvane"), true}});
        // The edit runs before the failure is arranged, so both are in place when apply starts.
        edit(*m_rig, m_docks);
        arrange(*m_rig, failure);

        // useDraft is true; it only matters where the edit put Home in the editor.
        m_rig->apply(m_docks.home.id, true);
        QCOMPARE(m_rig->workspace.terminated(), terminated);
        QCOMPARE(m_rig->workspace.activated(), activated);
        QCOMPARE(m_rig->workspace.launched(), QList<QString>{});
    }

    // After a success the dock is recorded as the one on the Dock, and the editor shows it:
    // edits of the dock that was in the editor were saved with that dock first.
    void aSuccessRecordsTheDockAndSelectsIt() {
        startStandard();
        // Unsaved edits to Work, the dock in the editor when Home is applied.
        draft().rename(QStringLiteral("Office"));
        draft().addSpacer();
        QList<QUuid> selections;
        // Records a selection only when it differs from the last one recorded, starting from Work,
        // so the list shows each switch of the editor once.
        connect(&draft(), &DockDraft::changed, this, [&] {
            if (selections.value(selections.size() - 1, m_docks.work.id) !=
                draft().selectedProfileID()) {
                selections.append(draft().selectedProfileID());
            }
        });

        // The draft holds Work, so Home is written as stored even though useDraft is true.
        m_rig->apply(m_docks.home.id, true);

        const QString signature = m_docks.home.layoutSignature();
        QCOMPARE(store().library().activeProfileID, m_docks.home.id);
        QCOMPARE(store().library().lastAppliedSignature, signature);
        QCOMPARE(store().liveSignature(), signature);
        QCOMPARE(m_rig->libraryOnDisk(), store().library());
        // The editor moved to Home exactly once.
        QCOMPARE(selections, QList<QUuid>{m_docks.home.id});
        QCOMPARE(draft().selectedProfileID(), m_docks.home.id);
        QCOMPARE(draft().name(), QStringLiteral("Home"));
        QCOMPARE(draft().items(), m_docks.home.items);
        QCOMPARE(draft().quitOthers(), true);
        QVERIFY(!draft().isDirty());
        QVERIFY(draft().isSelectedCurrent());
        QVERIFY(store().isProfileOnDock(m_docks.home.id));
        // Work's edits were saved with Work, not lost.
        const std::optional<DockProfile> work = m_rig->libraryOnDisk().profile(m_docks.work.id);
        QVERIFY(work);
        QCOMPARE(work->name, QStringLiteral("Office"));
        // One more item than Work had: the spacer added in the editor.
        QCOMPARE(work->items.size(), m_docks.work.items.size() + 1);
        QCOMPARE(store().library().profile(m_docks.work.id), work);
        // Selecting Work again shows the saved name, proving the edits went into the library
        // rather than being dropped.
        draft().select(m_docks.work.id);
        QCOMPARE(draft().name(), QStringLiteral("Office"));
    }

    // What the Dock holds after the write is recorded: a tile that applying leaves out (an
    // application that cannot be found, a link without an address) must not make the dock
    // look changed by hand, or every later switch to it would write and restart again.
    void theRecordIsWhatTheDockHoldsAfterwards() {
        startStandard();
        // Mail plus an application whose bundle id the fake workspace cannot find, which the apply
        // leaves off the Dock.
        draft().replaceItems(
            {app(QStringLiteral("Mail"), QStringLiteral("com.apple.mail")),
             DockItem::application(QUuid::createUuid(), QStringLiteral("org.example.Gone"),
                                   std::nullopt, QStringLiteral("Gone"))});
        m_rig->applySelected();
        QVERIFY(!store().lastError());
        // The Dock lacks the missing tile, so its signature differs from the draft's.
        QVERIFY(m_rig->dockSignature() != draft().signature());
        QCOMPARE(store().liveSignature(), m_rig->dockSignature());
        QCOMPARE(store().library().lastAppliedSignature, m_rig->dockSignature());
        QVERIFY(draft().isSelectedCurrent());
        QVERIFY(store().isProfileOnDock(m_docks.work.id));

        // A later shortcut switch to the same dock must find it already active and start no
        // restart.
        const qsizetype restarts = m_rig->processes.calls().size();
        QCOMPARE(m_rig->run(SwitchRequest::toDock(m_docks.work.id, SwitchRequest::Source::shortcut))
                     .kind(),
                 SwitchOutcome::Kind::alreadyActive);
        QCOMPARE(m_rig->processes.calls().size(), restarts);

        // Saved edits of its layout are not on the Dock until applied.
        draft().addSpacer();
        draft().save();
        // A saved but unapplied layout change means the Dock no longer shows the stored dock.
        QVERIFY(!store().isProfileOnDock(m_docks.work.id));
        QVERIFY(!draft().isSelectedCurrent());
    }

    // Saving with applyIfActive writes to the Dock only for the dock that is on it.
    void savingAppliesOnlyTheActiveDock_data() {
        // The rows separate which dock is in the editor from whether the save path asks to apply.
        QTest::addColumn<bool>("selectActive");
        QTest::addColumn<bool>("applyIfActive");
        QTest::addColumn<bool>("applied");
        QTest::newRow("active dock, apply asked") << true << true << true;
        QTest::newRow("active dock, apply not asked") << true << false << false;
        QTest::newRow("another dock, apply asked") << false << true << false;
    }

    void savingAppliesOnlyTheActiveDock() {
        QFETCH(bool, selectActive);
        QFETCH(bool, applyIfActive);
        QFETCH(bool, applied);
        startStandard();
        const QString dockBefore = m_rig->dockSignature();
        draft().select(selectActive ? m_docks.work.id : m_docks.home.id);
        draft().addFolder(QStringLiteral("/Users/me/Projects"));
        const QString edited = draft().signature();

        // saveChanges is the path that applies when the edited dock is active; draft().save() only
        // saves.
        if (applyIfActive) {
            m_rig->saveChanges();
        } else {
            draft().save();
        }
        QVERIFY(!store().lastError());
        QCOMPARE(m_rig->libraryOnDisk().profile(draft().selectedProfileID())->layoutSignature(),
                 edited);
        QCOMPARE(m_rig->dockWasWritten(), applied);
        QCOMPARE(m_rig->dockSignature(), applied ? edited : dockBefore);
        QCOMPARE(m_rig->libraryOnDisk().activeProfileID, m_docks.work.id);
        // Without the write, what the Dock held no longer stands for the active dock's layout.
        const std::optional<QString> record =
            applied ? std::optional<QString>(edited)
                    : (selectActive ? std::nullopt
                                    : std::optional<QString>(m_docks.work.layoutSignature()));
        QCOMPARE(m_rig->libraryOnDisk().lastAppliedSignature, record);
    }

    // Saving the active dock's edits writes them to the Dock only once the library holds
    // them: a save that fails stops before the Dock is touched, so the two never disagree.
    void aFailedSaveOfTheActiveDockLeavesTheDock() {
        startStandard();
        const QString dockBefore = m_rig->dockSignature();
        draft().addFolder(QStringLiteral("/Users/me/Projects"));
        // The library path becomes a directory, so the save fails before any Dock step.
        QVERIFY(QFile::remove(m_rig->libraryPath()));
        QVERIFY(QDir().mkpath(m_rig->libraryPath()));

        const StoreResult<> saved = m_rig->saveChanges();

        QVERIFY(!saved.ok());
        QVERIFY2(store().lastError()->startsWith(savePrefix), qPrintable(*store().lastError()));
        QVERIFY(!m_rig->dockWasWritten());
        QCOMPARE(m_rig->dockSignature(), dockBefore);
        // This failure raises no alert; it shows only in lastError.
        QCOMPARE(m_rig->presenter.presented(), QStringList{});
        // No backup either, since the Dock write was never reached.
        QVERIFY(m_rig->backups().isEmpty());
    }

    // Using the dock the editor shows saves its edits first: a switch writes stored docks.
    void applySelectedSavesFirst() {
        // Always true here; the expectations below are written in terms of it so the rule they
        // check reads in each comparison.
        const bool saveFirst = true;
        startStandard();
        draft().select(m_docks.home.id);
        draft().rename(QStringLiteral("Evening"));
        draft().addSpacer();
        const QString edited = draft().signature();

        // Home is in the editor with unsaved edits, so applying the selection saves them first.
        m_rig->applySelected();
        QCOMPARE(m_rig->dockSignature(), edited);
        QCOMPARE(store().library().activeProfileID, m_docks.home.id);
        QCOMPARE(m_rig->libraryOnDisk().profile(m_docks.home.id)->name,
                 saveFirst ? QStringLiteral("Evening") : QStringLiteral("Home"));
        // The draft is clean afterwards because its edits are now the stored Home.
        QCOMPARE(draft().isDirty(), !saveFirst);
        QCOMPARE(draft().name(), QStringLiteral("Evening"));
    }

    void applyingAnUnknownDockDoesNothing() {
        startStandard();
        // A blank link address leaves an error that the unknown-dock apply must not clear or
        // replace.
        draft().addLink(QStringLiteral(" ")); // a message that must stay
        const std::optional<QString> error = store().lastError();
        QVERIFY(error);
        const QByteArray before = readFile(m_rig->libraryPath());
        QSignalSpy applying(&store(), &DockLibraryStore::isApplyingChanged);

        // A fresh id matches no dock in the library.
        m_rig->apply(QUuid::createUuid(), true);
        // isApplying never changed, so the apply stopped before any step started.
        QCOMPARE(applying.count(), 0);
        QCOMPARE(store().lastError(), error);
        QVERIFY(!m_rig->dockWasWritten());
        QCOMPARE(m_rig->backups(), QStringList{});
        QCOMPARE(readFile(m_rig->libraryPath()), before);
    }

    // A store that does not own the library could not record what it wrote, so it writes
    // nothing at all.
    void aStoreThatDoesNotOwnTheLibraryDoesNotApply() {
        startStandard();
        // A second store over the same library folder, which the first store already owns.
        const std::unique_ptr<DockLibraryStore> second = m_rig->startAnother();
        QVERIFY(!second->ownsLibrary());
        const QByteArray before = readFile(m_rig->libraryPath());
        // Clearing first means any error seen later comes from the apply.
        second->clearError();

        // Later switches in this test go through the second store.
        m_rig->switchWith(*second);
        m_rig->apply(m_docks.home.id, false);
        QVERIFY(second->lastError());
        QVERIFY2(second->lastError()->startsWith(savePrefix), qPrintable(*second->lastError()));
        QVERIFY2(second->lastError()->contains(QStringLiteral("Another Moorvane process")),
                 qPrintable(*second->lastError()));
        // Nothing was written anywhere: no Dock write, no backup, the library file unchanged.
        QVERIFY(!m_rig->dockWasWritten());
        QCOMPARE(m_rig->backups(), QStringList{});
        QCOMPARE(readFile(m_rig->libraryPath()), before);
        QCOMPARE(second->library().activeProfileID, m_docks.work.id);
        QVERIFY(!second->isApplying());
        // Nothing was tried: the error bar says why, and no alert is raised.
        QCOMPARE(m_rig->presenter.presented(), QStringList{});
    }

    void theFocusRestoreDockIsSavedOnlyWhenItChanges_data() {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<bool>("saved");
        QTest::newRow("none to none") << QString() << QString() << false;
        QTest::newRow("none to a dock") << QString() << QStringLiteral("Home") << true;
        QTest::newRow("a dock to the same dock")
            << QStringLiteral("Work") << QStringLiteral("Work") << false;
        QTest::newRow("a dock to another dock")
            << QStringLiteral("Work") << QStringLiteral("Home") << true;
        QTest::newRow("a dock to none") << QStringLiteral("Work") << QString() << true;
    }

    void theFocusRestoreDockIsSavedOnlyWhenItChanges() {
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(bool, saved);
        // Maps an empty name to no dock, "Work" to Work's id and any other name to Home's.
        const auto idOf = [this](const QString &name) -> std::optional<QUuid> {
            if (name.isEmpty()) {
                return std::nullopt;
            }
            return name == QLatin1String("Work") ? m_docks.work.id : m_docks.home.id;
        };
        DockLibrary library = m_docks.library();
        library.focusRestoreProfileID = idOf(from);
        m_rig->start(library);
        // A marker that only a save replaces.
        QFile file(m_rig->libraryPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("marker");
        file.close();
        QSignalSpy changed(&store(), &DockLibraryStore::libraryChanged);

        const std::optional<QUuid> wanted = idOf(to);
        store().setFocusRestoreProfileID(wanted);
        QCOMPARE(store().library().focusRestoreProfileID, wanted);
        // libraryChanged fires exactly once when the value changes and not at all when it stays
        // the same.
        QCOMPARE(changed.count(), saved ? 1 : 0);
        if (saved) {
            QCOMPARE(m_rig->libraryOnDisk(), store().library());
        } else {
            // Where nothing changed, the marker proves the file was not rewritten.
            QCOMPARE(readFile(m_rig->libraryPath()), QByteArray("marker"));
        }

        // The same value again saves nothing.
        file.open(QIODevice::WriteOnly);
        file.write("marker");
        file.close();
        store().setFocusRestoreProfileID(wanted);
        // Setting the value it already holds leaves the marker in every row.
        QCOMPARE(readFile(m_rig->libraryPath()), QByteArray("marker"));
    }
};

MOORVANE_TEST_GUILESS_MAIN(StoreApplyTest)
#include "tst_store_apply.moc"
