// The backups of the Dock as a list, and putting one back: only a listed backup, only one
// holding exactly the Dock's two tile lists, written back as stored after a backup of the
// Dock it replaces; anything refused leaves the Dock and the backups as they were.

#include "core/dock/DockKeys.h"
#include "core/store/DockBackupList.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "support/StoreTestFixture.h"
#include "support/TestRegistry.h"

#include <QtTest>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// Work starts as the active dock and the last applied layout. Home's two applications and empty
// other side are what the restore tests write into a backup to see Home become active.
struct Docks {
    DockProfile work = dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"),
                            {app(QStringLiteral("Mail"), QStringLiteral("com.apple.mail"))},
                            {folder(QStringLiteral("/Users/me/Downloads"))});
    DockProfile home = dock(QStringLiteral("Home"), QStringLiteral("30D158"),
                            {app(QStringLiteral("Notes"), QStringLiteral("com.apple.Notes")),
                             app(QStringLiteral("Music"), QStringLiteral("com.apple.Music"))},
                            {});

    // The library the rig starts from: both docks, Work active, and Work's layout signature as the
    // last one applied.
    DockLibrary library() const {
        return DockLibrary({work, home}, work.id, work.layoutSignature(), std::nullopt);
    }
};

// Builds a top-level dictionary holding exactly the members named, as XML bytes. The refusal cases
// use it to give a backup an extra key, a missing list or a list of the wrong type.
QByteArray plistOf(const QList<QPair<QString, PlistValue>> &members) {
    PlistValue root = PlistValue::dictionary();
    for (const auto &[key, value] : members) {
        root.setMember(key, value);
    }
    return root.toXml();
}

// Makes `count` spacer tiles, each a dictionary holding only its tile type. With `count` 0 it
// gives an empty array, which still counts as a list. The listing test reads tiles(3) and tiles(1)
// back as 3 and 1.
PlistValue tiles(int count) {
    QList<PlistValue> list;
    for (int i = 0; i < count; ++i) {
        PlistValue tile = PlistValue::dictionary();
        tile.setMember(DockKeys::tileType, PlistValue::string(QStringLiteral("spacer-tile")));
        list.append(tile);
    }
    return PlistValue::array(list);
}

// The one shape a restorable backup has: a dictionary with the two tile lists and no other key.
QByteArray backupOf(const PlistValue &apps, const PlistValue &others) {
    return plistOf({{DockKeys::persistentApps, apps}, {DockKeys::persistentOthers, others}});
}

// These names are used with different ages, so the list puts newer before older.
const QString older = QStringLiteral("dock-2026-12-14T10-00-00Z.plist");
const QString newer = QStringLiteral("dock-2026-12-14T11-00-00Z.plist");

} // namespace

// Each test drives the fixture's rig: its fake Dock preference domain, process and workspace
// fakes, clock and backups folder.
class BackupRestoreTest : public QObject, private StoreTestFixture<Docks> {
    Q_OBJECT

private:
    // A file in the backups folder, modified `age` seconds before the rig's clock.
    void putBackup(const QString &name, const QByteArray &bytes, int age) {
        // The name is joined to the backups folder as given, so the listing test can plant names
        // of any form there.
        const QString path = m_rig->backupsPath() + QLatin1Char('/') + name;
        writeFile(path, bytes);
        QFile file(path);
        // The file is opened again only so that its modification time can be set.
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Ages order the backups: age 300 is the oldest and age 0 the newest, which is what
        // "latest" resolves to.
        QVERIFY(file.setFileTime(m_rig->now.addSecs(-age), QFileDevice::FileModificationTime));
    }

    // The tiles of docks, as the Dock stores them, with a member Moorvane never writes.
    PlistValue tilesOf(const QList<DockItem> &items) {
        // Tiles built by the applicator from dock items, as the Dock's own tiles would look.
        QList<PlistValue> list;
        for (const DockItem &item : items) {
            // Dereferenced without a check, so this assumes makeTile gives a tile for every item
            // passed.
            PlistValue tile = *m_rig->applicator.makeTile(item);
            // The extra data member tells a stored tile from one rebuilt from items. The restore
            // is checked against these exact values, so a rebuilt tile would fail the comparison.
            tile.setMember(QStringLiteral("dock-extra"),
                           PlistValue::data(QByteArray("\x00\x01", 2)));
            list.append(tile);
        }
        return PlistValue::array(list);
    }

    // One listed backup, reduced to its name, its tile count per side (nullopt where a side was
    // not counted) and whether it has no problem. The defaulted == lets whole lists be compared.
    struct Listed {
        QString name;
        std::optional<qsizetype> apps;
        std::optional<qsizetype> others;
        bool restorable;
        bool operator==(const Listed &) const = default;
    };

private Q_SLOTS:
    // Every test function gets a new rig and tears it down after. Tests call startStandard before
    // using the store.
    void init() { setUpRig(); }
    void cleanup() { tearDownRig(); }

    // Newest first by when they were written; what is not a backup of Moorvane's is left out,
    // and a damaged backup is listed with why it cannot be restored.
    void theListIsNewestFirstWithTilesPerSide() {
        startStandard();
        putBackup(older, backupOf(tiles(3), tiles(1)), 300);
        // A JSON backup holding two entries: it is listed with 2 application tiles and no count
        // for the other side, and it cannot be restored.
        putBackup(QStringLiteral("dock-2026-12-14T10-30-00Z.json"), "[{}, {}]", 200);
        // A file not in property-list form is still listed, with no counts, marked as not
        // restorable.
        putBackup(newer, "not a property list", 100);
        // This one has the same age as newer, and the expected list fixes it ahead of newer.
        putBackup(QStringLiteral("dock-2026-12-14T11-00-00Z-2.plist"), backupOf(tiles(0), tiles(2)),
                  100);
        // A file not named as a backup is left out of the list.
        putBackup(QStringLiteral("notes.txt"), "mine", 0);
        // A link named like a backup, pointing at a good backup, is also absent from the expected
        // list.
        QVERIFY(
            QFile::link(m_rig->backupsPath() + QLatin1Char('/') + older,
                        m_rig->backupsPath() + QStringLiteral("/dock-2026-12-14T12-00-00Z.plist")));

        QList<Listed> listed;
        for (const DockBackup &backup : DockBackupList(m_rig->backupsPath()).entries()) {
            listed.append({backup.name, backup.applicationTiles, backup.otherTiles,
                           backup.problem.isEmpty()});
        }

        // Newest first by age: the two entries at 100, then 200, then 300. The text file and the
        // link are missing from the list.
        const QList<Listed> expected{
            {QStringLiteral("dock-2026-12-14T11-00-00Z-2.plist"), 0, 2, true},
            {newer, std::nullopt, std::nullopt, false},
            {QStringLiteral("dock-2026-12-14T10-30-00Z.json"), 2, std::nullopt, false},
            {older, 3, 1, true},
        };
        QVERIFY(listed == expected);
        const DockBackup first = DockBackupList(m_rig->backupsPath()).entries().first();
        QCOMPARE(first.time, QDateTime(QDate(2026, 12, 14), QTime(11, 0, 0), Qt::UTC));
    }

    // Each row breaks the shape backupOf gives in one way. The reasons are compared whole, quotes
    // included, and extra keys are named.
    void damagedBackupsAreRefusedWithTheReason_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not a property list")
            << newer << QByteArray("{\"persistent-apps\": []}")
            << QStringLiteral("\u201C%1\u201D is not a property list").arg(newer);
        QTest::newRow("a list, not a dictionary")
            << newer << tiles(1).toXml()
            << QStringLiteral("\u201C%1\u201D does not hold the Dock's two tile lists").arg(newer);
        QTest::newRow("other keys beside the two lists")
            << newer
            << plistOf({{DockKeys::persistentApps, tiles(1)},
                        {DockKeys::persistentOthers, tiles(0)},
                        {DockKeys::tileSize, PlistValue::integer(64)}})
            << QStringLiteral("\u201C%1\u201D holds more than the Dock's two tile lists "
                              "(\u201Ctilesize\u201D)")
                   .arg(newer);
        QTest::newRow("one list missing")
            << newer << plistOf({{DockKeys::persistentApps, tiles(1)}})
            << QStringLiteral("\u201C%1\u201D has no \u201Cpersistent-others\u201D list")
                   .arg(newer);
        QTest::newRow("a list of the wrong type")
            << newer
            << plistOf({{DockKeys::persistentApps, PlistValue::string(QStringLiteral("Mail"))},
                        {DockKeys::persistentOthers, tiles(0)}})
            << QStringLiteral("\u201Cpersistent-apps\u201D in \u201C%1\u201D is not a list")
                   .arg(newer);
        QTest::newRow("an entry that is not a tile")
            << newer << backupOf(tiles(1), PlistValue::array({PlistValue::integer(7)}))
            << QStringLiteral("\u201Cpersistent-others\u201D in \u201C%1\u201D holds an entry "
                              "that is not a tile")
                   .arg(newer);
        QTest::newRow("the JSON form keeps one side only")
            << QStringLiteral("dock-2026-12-14T11-00-00Z.json") << QByteArray("[]")
            << QStringLiteral("\u201Cdock-2026-12-14T11-00-00Z.json\u201D keeps only the "
                              "applications side, as Moorvane's own records, so it cannot be "
                              "put back as the Dock held it");
    }
    // The reason shown in the list is the same text the refused restore gives inside its sentence.
    void damagedBackupsAreRefusedWithTheReason() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        startStandard();
        // Age 0 makes this backup the newest, so "latest" picks it.
        putBackup(name, bytes, 0);
        QCOMPARE(DockBackupList(m_rig->backupsPath()).entries().first().problem, reason);
        // Snapshots taken so the test can show that a refusal changes neither the Dock's values
        // nor the backups folder.
        const PlistValue before = m_rig->domain.values();
        const QStringList backups = m_rig->backups();

        const StoreResult<RestoredBackup> restored = m_rig->restoreBackup(QStringLiteral("latest"));

        QVERIFY(!restored.ok());
        QCOMPARE(restored.error(),
                 QStringLiteral("Moorvane cannot restore this backup: %1. The Dock is as it was.")
                     .arg(reason));
        // No flush, no new backup of the current Dock, no process call (so the Dock was not
        // restarted), and Work is still active.
        QCOMPARE(m_rig->domain.flushCount(), 0);
        QVERIFY(m_rig->domain.values() == before);
        QCOMPARE(m_rig->backups(), backups);
        QVERIFY(m_rig->processes.calls().isEmpty());
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
    }

    // A backup refused before it is read is named once, in one pair of quotes.
    void aBackupTooLargeToReadIsNamedOnce() {
        startStandard();
        putBackup(newer, QByteArray(), 0);
        QFile file(m_rig->backupsPath() + QLatin1Char('/') + newer);
        // One byte over the limit. The file stays sparse, so the test writes no large data.
        QVERIFY(file.resize(DockBackupList::maximumSize + 1)); // sparse: nothing is written
        // The reason already quotes the name, and the outer sentence adds no second pair of
        // quotes.
        const QString reason =
            QStringLiteral("\u201C%1\u201D is too large to read (the limit is 64 MB)").arg(newer);
        QCOMPARE(DockBackupList(m_rig->backupsPath()).entries().first().problem, reason);
        const StoreResult<RestoredBackup> restored = m_rig->restoreBackup(QStringLiteral("latest"));
        QVERIFY(!restored.ok());
        QCOMPARE(restored.error(),
                 QStringLiteral("Moorvane cannot restore this backup: %1. The Dock is as it was.")
                     .arg(reason));
    }

    // Only a name the list shows: a path, even to a good backup, is never opened.
    void onlyListedNamesAreAccepted_data() {
        // Each row would reach a real file if it were treated as a path, yet is refused as an
        // unknown name.
        QTest::addColumn<QString>("name");
        QTest::newRow("a name not in the list")
            << QStringLiteral("dock-2026-01-01T00-00-00Z.plist");
        QTest::newRow("the name without its extension")
            << QStringLiteral("dock-2026-12-14T11-00-00Z");
        QTest::newRow("a path inside the folder") << QStringLiteral("BACKUPS/") + newer;
        QTest::newRow("a way out of the folder") << QStringLiteral("../x");
        QTest::newRow("a way out and back in") << QStringLiteral("../backups/") + newer;
        QTest::newRow("nothing") << QString();
    }
    void onlyListedNamesAreAccepted() {
        QFETCH(QString, name);
        startStandard();
        // A good backup exists, so a refusal here is about the name and not about having no
        // backups.
        putBackup(newer, backupOf(tiles(1), tiles(0)), 0);
        // A well-formed backup also sits outside the backups folder, as something a name leading
        // out of the folder could reach.
        writeFile(m_rig->path(QStringLiteral("Moorvane/x")), backupOf(tiles(1), tiles(0)));
        // The placeholder becomes the full backups path, so that row is an absolute path to the
        // good backup.
        name.replace(QStringLiteral("BACKUPS"), m_rig->backupsPath());
        const PlistValue before = m_rig->domain.values();

        const StoreResult<RestoredBackup> restored = m_rig->restoreBackup(name);

        QVERIFY(!restored.ok());
        QCOMPARE(restored.error(),
                 QStringLiteral("There is no backup named \u201C%1\u201D. Use a name that "
                                "\u201Cmoorvane backups\u201D lists, or \u201Clatest\u201D.")
                     .arg(name));
        QCOMPARE(m_rig->domain.flushCount(), 0);
        QVERIFY(m_rig->domain.values() == before);
        // The backups are unchanged, so no backup of the current Dock was written before the
        // refusal.
        QCOMPARE(m_rig->backups(), QStringList{newer});
    }

    // With the folder empty, "latest" is refused before anything is flushed.
    void latestWithNoBackupsIsRefused() {
        startStandard();
        const StoreResult<RestoredBackup> restored = m_rig->restoreBackup(QStringLiteral("latest"));
        QVERIFY(!restored.ok());
        QCOMPARE(restored.error(), QStringLiteral("There is no backup of the Dock yet."));
        QCOMPARE(m_rig->domain.flushCount(), 0);
    }

    // The two lists go back exactly as stored, every other key of the Dock stays, the Dock
    // being replaced is backed up first, and the active dock is the one the Dock now shows.
    void aGoodBackupIsPutBackAsStored_data() {
        QTest::addColumn<bool>("matchesHome");
        QTest::newRow("the layout of a dock: it becomes active") << true;
        QTest::newRow("a layout of no dock: none is active") << false;
    }
    void aGoodBackupIsPutBackAsStored() {
        QFETCH(bool, matchesHome);
        startStandard();
        // A key outside the two tile lists, set to show that the restore leaves it alone.
        m_rig->domain.set(DockKeys::tileSize, PlistValue::real(36));
        QList<DockItem> items = m_docks.home.items;
        // An extra spacer makes the layout match no dock, so none becomes active.
        if (!matchesHome) {
            items.append(DockItem::spacer(QUuid::createUuid()));
        }
        const PlistValue apps = tilesOf(items);
        const PlistValue others = PlistValue::array();
        putBackup(older, backupOf(apps, others), 60);
        // Kept so the test can check that the backup written before the restore holds the Dock as
        // it was.
        const PlistValue replaced = m_rig->domain.value(DockKeys::persistentApps);

        const StoreResult<RestoredBackup> restored = m_rig->restoreBackup(older);

        QVERIFY2(restored.ok(), qPrintable(restored.error()));
        // Compared on what was flushed, so the tiles reached the preference write with their extra
        // member intact.
        QVERIFY(m_rig->domain.flushedValues().node().member(DockKeys::persistentApps).copy() ==
                apps);
        QVERIFY(m_rig->domain.value(DockKeys::persistentOthers) == others);
        QVERIFY(m_rig->domain.value(DockKeys::tileSize) == PlistValue::real(36));
        // A single process call: the Dock is restarted once for the restore.
        QCOMPARE(m_rig->processes.calls().size(), 1);
        // The Dock before the restore is the newest backup now.
        const QList<DockBackup> backups = DockBackupList(m_rig->backupsPath()).entries();
        // The restored backup plus the one written just before. Age 60 puts older last and the new
        // backup first.
        QCOMPARE(backups.size(), 2);
        QCOMPARE(backups.last().name, older);
        const DockBackupList::Contents saved = DockBackupList::read(backups.first());
        QVERIFY(saved.persistentApps == replaced);

        QCOMPARE(restored.value().name, older);
        QCOMPARE(restored.value().notice, QString());
        const std::optional<QUuid> active =
            matchesHome ? std::optional<QUuid>(m_docks.home.id) : std::nullopt;
        // Active only when the restored layout equals Home's, both in memory and on disk.
        QCOMPARE(store().library().activeProfileID, active);
        QCOMPARE(m_rig->libraryOnDisk().activeProfileID, active);
        QCOMPARE(restored.value().dock.has_value(), matchesHome);
        QCOMPARE(store().liveSignature(), m_rig->dockSignature());
        QCOMPARE(store().isProfileOnDock(m_docks.home.id), matchesHome);
    }

    // What the Dock did not keep of a restored backup is told as for any write.
    void aRestoreIsCheckedAfterTheRestart() {
        startStandard();
        putBackup(older, backupOf(tilesOf(m_docks.home.items), PlistValue::array()), 60);
        // The Dock is seen running, then a new one is seen on the next look, so the store waits
        // and then reads the domain again.
        m_rig->workspace.setDockProcessAnswers({{100}, {200}});
        // While the Dock restarts it keeps only Home's second application, so the first, Notes, is
        // reported as lost.
        m_rig->processes.setWhileRunning([this] {
            m_rig->domain.set(DockKeys::persistentApps, tilesOf({m_docks.home.items.at(1)}));
        });

        const StoreResult<RestoredBackup> restored = m_rig->restoreBackup(QStringLiteral("latest"));

        QVERIFY(restored.ok());
        const QString notice =
            QStringLiteral("1 item did not stay on the Dock: \u201CNotes\u201D.");
        QCOMPARE(restored.value().notice, notice);
        QCOMPARE(store().lastError(), notice);
    }
};

MOORVANE_TEST_GUILESS_MAIN(BackupRestoreTest)
#include "tst_backup_restore.moc"
