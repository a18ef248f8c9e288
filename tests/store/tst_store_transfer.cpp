// Docks in and out as files: a dock or the whole library exported, and either imported again
// under fresh ids and names where they clash, without touching the Dock or the rest of the
// library.

#include "core/json/LibraryCodec.h"
#include "core/signature/DockLayout.h"
#include "core/store/DockDraft.h"
#include "core/store/DockImporter.h"
#include "core/store/DockLibraryStore.h"
#include "core/store/LibraryExport.h"
#include "support/ModelPrinting.h"
#include "support/StoreTestFixture.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// A dock as a file may hold it: without the Dock's right-hand side at all.
DockProfile withoutOthers(DockProfile profile) {
    // An empty optional, not an empty list, is what lets the encoded file lack the otherItems
    // member entirely, as the old-dock test checks before it imports.
    profile.otherItems = std::nullopt;
    return profile;
}

// Collects ids in order, the main items first and then the right-hand items, so two profiles give
// equal lists only when both sides hold the same ids in the same order.
QList<QUuid> tileIds(const DockProfile &profile) {
    QList<QUuid> ids;
    for (const DockItem &item : profile.items) {
        ids.append(item.id);
    }
    // value_or gives an empty list when the profile has no right-hand side, so such a profile adds
    // only its main item ids.
    for (const DockOtherItem &item : profile.otherItems.value_or(QList<DockOtherItem>{})) {
        ids.append(item.id);
    }
    return ids;
}

// Keeps list order, so comparing against a QStringList checks both the suffixes given to clashing
// names and the order in which docks were appended.
QStringList namesOf(const QList<DockProfile> &docks) {
    QStringList names;
    for (const DockProfile &profile : docks) {
        names.append(profile.name);
    }
    return names;
}

// Work is active and on the Dock; Home is not. The library has display rules, a keep-open
// list and a Focus restore dock, which imports must leave alone.
struct Docks {
    // Work has one app on its main side and a Downloads folder on its right-hand side, so its
    // profile has both kinds of tile ids.
    DockProfile work = dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"),
                            {app(QStringLiteral("Mail"), QStringLiteral("com.apple.mail"))},
                            {folder(QStringLiteral("/Users/me/Downloads"))});
    DockProfile home = dock(QStringLiteral("Home"), QStringLiteral("FF9F0A"),
                            {app(QStringLiteral("Notes"), QStringLiteral("com.apple.Notes"))}, {});

    DockLibrary library() const {
        // Both docks go in with Work's id and layout signature and Home's id; the transfer tests
        // later check that the active id, last applied signature and Focus restore id all keep
        // these values after an import.
        DockLibrary result({work, home}, work.id, work.layoutSignature(), home.id);
        // The one display rule points at Home and the keep-open list holds one app, so an import
        // that copied or dropped either would show in the comparisons.
        result.displayRules = QList<DisplayRule>{
            {QUuid::createUuid(), QStringLiteral("set-a"), QStringLiteral("Desk"), home.id}};
        result.alwaysKeepOpen =
            QList<KeepOpenApp>{{QStringLiteral("com.apple.Music"), QStringLiteral("Music")}};
        return result;
    }
};

// How the refused-file test makes its source: written bytes, a file resized to a given size, a
// folder, nothing at all, a named pipe, a symbolic link to /dev/zero, or a symbolic link to a
// sparse file of the given size.
enum class Source { bytes, sizedFile, folder, missing, pipe, deviceLink, largeFileLink };

} // namespace

// Registers Source with Qt's meta-type system, which QTest::addColumn and QFETCH need to carry it
// through data rows.
Q_DECLARE_METATYPE(Source)

class StoreTransferTest : public QObject, private StoreTestFixture<Docks> {
    Q_OBJECT

private:
    // For tests that expect success: a failure is logged with its reason and turned into nullopt,
    // so the caller's QVERIFY fails with the error already printed.
    std::optional<QList<DockProfile>> importFile(const QString &path) {
        const StoreResult<QList<DockProfile>> docks = store().importFrom(path);
        if (!docks.ok()) {
            qWarning() << "import:" << docks.error();
            return std::nullopt;
        }
        return docks.value();
    }

private Q_SLOTS:
    // Qt Test calls init and cleanup around every test function and every data row, so each row
    // starts from a fresh rig.
    void init() { setUpRig(); }
    void cleanup() { tearDownRig(); }

    // The exported dock is the draft, unsaved edits included, while the store keeps them
    // unsaved.
    void anExportedDockIsTheDraft() {
        startStandard();
        // Two unsaved edits, a spacer and the quit-others flag, that must reach the exported file
        // but not the library file.
        draft().addSpacer();
        draft().setQuitOthers(false);
        // Kept to prove the export writes nothing to the library file.
        const QByteArray libraryBefore = readFile(m_rig->libraryPath());
        // Moving the rig's clock 30 seconds past the fixed time lets the updatedAt check show that
        // the export stamps its own time, while createdAt keeps the setup time.
        m_rig->now = fixedNow.addSecs(30);
        const QString path = m_rig->userFile(QStringLiteral("Work.moorvane.json"));

        const StoreResult<> written = draft().exportSelectedDock(path);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QString error;
        const std::optional<DockProfile> exported =
            LibraryCodec::decodeProfile(readFile(path), &error);
        QVERIFY2(exported, qPrintable(error));
        QCOMPARE(exported->id, m_docks.work.id);
        QCOMPARE(exported->name, QStringLiteral("Work"));
        QCOMPARE(exported->items, draft().items());
        QCOMPARE(exported->otherItems, draft().others());
        QCOMPARE(exported->quitOthersOnSwitch, false);
        QCOMPARE(exported->createdAt, createdTime);
        QCOMPARE(exported->updatedAt, fixedNow.addSecs(30));
        // Re-encoding the decoded profile must give the same bytes, so the export file is exactly
        // the codec's encoding of the dock and nothing more.
        QCOMPARE(readFile(path), LibraryCodec::encode(*exported)); // the library's own form
        QCOMPARE(readFile(m_rig->libraryPath()), libraryBefore);
        // Exporting is not saving: the draft stays dirty.
        QVERIFY(draft().isDirty());
    }

    // Exporting a dock and importing it into the same library adds a copy beside the source
    // instead of replacing it.
    void anExportedDockImportsIntoTheSameLibraryAsACopy() {
        startStandard();
        const QString path = m_rig->userFile(QStringLiteral("Work.moorvane.json"));
        const StoreResult<> written = draft().exportSelectedDock(path);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        draft().addSpacer(); // dropped by the import, which loads the new dock

        const std::optional<QList<DockProfile>> imported = importFile(path);
        QVERIFY(imported);
        QCOMPARE(imported->size(), 1);
        const DockProfile copy = imported->first();
        // The file's id is already taken by Work, so the copy gets a fresh one.
        QVERIFY(copy.id != m_docks.work.id);
        // The name Work is taken too, so the copy is named with the suffix 2.
        QCOMPARE(copy.name, QStringLiteral("Work 2"));
        // Only the dock's own id and name change; its tile ids and layout stay as exported.
        QCOMPARE(tileIds(copy), tileIds(m_docks.work));
        QCOMPARE(copy.layoutSignature(), m_docks.work.layoutSignature());

        const DockLibrary onDisk = m_rig->libraryOnDisk();
        QCOMPARE(onDisk, store().library());
        QCOMPARE(namesOf(onDisk.profiles),
                 (QStringList{QStringLiteral("Work"), QStringLiteral("Home"),
                              QStringLiteral("Work 2")}));
        QCOMPARE(onDisk.profiles.constLast(), copy);
        QCOMPARE(onDisk.profiles.first(), m_docks.work); // the unsaved spacer is gone
        // The import selects the copy in the draft but does not make it the active dock.
        QCOMPARE(onDisk.activeProfileID, m_docks.work.id);
        QCOMPARE(draft().selectedProfileID(), copy.id);
        QCOMPARE(draft().name(), QStringLiteral("Work 2"));
        QVERIFY(!draft().isDirty());
        QVERIFY(!store().lastError());
        // An import changes the library only; nothing is applied to the Dock.
        QVERIFY(!m_rig->dockWasWritten());
    }

    // Four rows cover every mix of a clashing id and a clashing name.
    void aDockFileKeepsItsIdAndNameWhenFree_data() {
        QTest::addColumn<bool>("idInUse");
        QTest::addColumn<bool>("nameInUse");
        QTest::newRow("neither in use") << false << false;
        QTest::newRow("id in use") << true << false;
        QTest::newRow("name in use") << false << true;
        QTest::newRow("both in use") << true << true;
    }

    void aDockFileKeepsItsIdAndNameWhenFree() {
        QFETCH(bool, idInUse);
        QFETCH(bool, nameInUse);
        startStandard();
        DockProfile travel = dock(
            nameInUse ? QStringLiteral("Home") : QStringLiteral("Travel"), QStringLiteral("FF9F0A"),
            {app(QStringLiteral("Maps"), QStringLiteral("com.apple.Maps"))}, {});
        if (idInUse) {
            // Reusing Home's id makes the id clash on its own, since the name is Travel unless the
            // name row asks for Home.
            travel.id = m_docks.home.id;
        }
        const QString path = m_rig->userFile(QStringLiteral("travel.json"));
        writeFile(path, LibraryCodec::encode(travel));

        const std::optional<QList<DockProfile>> imported = importFile(path);
        QVERIFY(imported);
        const DockProfile added = imported->first();
        // The file's id survives exactly when no dock in the library holds it; otherwise a fresh
        // id is given.
        QCOMPARE(added.id == travel.id, !idInUse);
        // A clash with Home gives Home 2; a free name is kept unchanged.
        QCOMPARE(added.name, nameInUse ? QStringLiteral("Home 2") : QStringLiteral("Travel"));
        QCOMPARE(store().library().profiles.size(), 3);
        // Home itself must stay untouched even when the import clashed with its id or its name.
        QCOMPARE(store().library().profile(m_docks.home.id), m_docks.home);
        QCOMPARE(m_rig->libraryOnDisk().profiles.constLast(), added);
    }

    // A dock file without a right-hand side is given the one currently shown on the Dock, not left
    // without one.
    void aDockFileWithoutDocumentsSideGetsTheLiveOne() {
        const QList<DockOtherItem> live = {folder(QStringLiteral("/Users/me/Desktop")),
                                           folder(QStringLiteral("/Users/me/Downloads"))};
        // The live Dock shows Work's items and two folders on its right-hand side, which differ
        // from the library's Work so that taking the live side can be told apart.
        m_rig->showOnDock(m_docks.work.items, live);
        m_rig->start(m_docks.library());
        const DockProfile old = withoutOthers(
            dock(QStringLiteral("Old"), QStringLiteral("FF9F0A"), m_docks.work.items));
        const QString path = m_rig->userFile(QStringLiteral("old.json"));
        writeFile(path, LibraryCodec::encode(old));
        // Checks the premise: the written file really lacks the member.
        QVERIFY(!readFile(path).contains("otherItems"));

        const std::optional<QList<DockProfile>> imported = importFile(path);
        QVERIFY(imported);
        QVERIFY(imported->first().otherItems);
        // Compared by layout signature, so the check covers the filled-in layout without depending
        // on the ids of its items.
        QCOMPARE(DockLayout::signature(*imported->first().otherItems), DockLayout::signature(live));
        QCOMPARE(m_rig->libraryOnDisk().profiles.constLast().otherItems,
                 imported->first().otherItems);
        // The draft, now on the imported dock, holds the same filled-in side.
        QCOMPARE(draft().others(), *imported->first().otherItems);
    }

    // Only the docks of a library file are taken, each named against everything before it.
    void aLibraryFileAddsItsDocksInOrder() {
        startStandard();
        // sameId clashes on both id and name, carrying Home's items under Work's id and name.
        DockProfile sameId =
            dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"), m_docks.home.items, {});
        sameId.id = m_docks.work.id;
        // sameName has a fresh id and clashes by name only.
        const DockProfile sameName =
            dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"), m_docks.work.items, {});
        const DockProfile old = withoutOthers(
            dock(QStringLiteral("Travel"), QStringLiteral("FF9F0A"), m_docks.work.items));
        // The file's active id, signature, Focus restore id, display rules and empty keep-open
        // list all differ from the open library's, so the checks below show that only its docks
        // are taken.
        DockLibrary file({sameId, sameName, old}, sameName.id, QStringLiteral("app:x#"), old.id);
        file.displayRules = QList<DisplayRule>{
            {QUuid::createUuid(), QStringLiteral("set-b"), QStringLiteral("Laptop"), old.id}};
        file.alwaysKeepOpen = QList<KeepOpenApp>{};
        const QString path = m_rig->userFile(QStringLiteral("docks.json"));
        writeFile(path, LibraryCodec::encode(file));
        const DockLibrary before = store().library();

        const std::optional<QList<DockProfile>> imported = importFile(path);
        QVERIFY(imported);
        // Worked naming: sameId becomes Work 2 against Work; sameName is then named against Work
        // and Work 2 and becomes Work 3; Travel is free.
        QCOMPARE(namesOf(*imported),
                 (QStringList{QStringLiteral("Work 2"), QStringLiteral("Work 3"),
                              QStringLiteral("Travel")}));
        QVERIFY(imported->at(0).id != m_docks.work.id);
        QCOMPARE(tileIds(imported->at(0)), tileIds(sameId));
        // sameName's id was free, so only sameId's id is replaced.
        QCOMPARE(imported->at(1).id, sameName.id);
        QCOMPARE(imported->at(2).id, old.id);
        // Travel had no right-hand side and was given the live one, which here matches Work's.
        QCOMPARE(DockLayout::signature(*imported->at(2).otherItems),
                 DockLayout::signature(*m_docks.work.otherItems));

        const DockLibrary &after = store().library();
        // The imported docks are appended after the existing ones in the file's order, and no
        // other field of the library changes.
        QCOMPARE(after.profiles, before.profiles + *imported);
        QCOMPARE(after.activeProfileID, before.activeProfileID);
        QCOMPARE(after.lastAppliedSignature, before.lastAppliedSignature);
        QCOMPARE(after.focusRestoreProfileID, before.focusRestoreProfileID);
        QCOMPARE(after.displayRules, before.displayRules);
        QCOMPARE(after.alwaysKeepOpen, before.alwaysKeepOpen);
        QCOMPARE(m_rig->libraryOnDisk(), after);
        // The draft selects the last dock of the file.
        QCOMPARE(draft().selectedProfileID(), old.id);
        QCOMPARE(draft().name(), QStringLiteral("Travel"));
        QVERIFY(!m_rig->dockWasWritten());
    }

    void anExportedLibraryImportsAsCopiesOfEveryDock() {
        startStandard();
        const QString path = m_rig->userFile(QStringLiteral("Moorvane-library.json"));
        const StoreResult<> written = store().exportLibrary(path);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        // Emptied after the export, so a keep-open list coming back from the file would show.
        store().setAlwaysKeepOpen({});

        const std::optional<QList<DockProfile>> imported = importFile(path);
        QVERIFY(imported);
        // Both exported docks clash by name with the docks they came from, so they come in as Work
        // 2 and Home 2 after them.
        QCOMPARE(namesOf(store().library().profiles),
                 (QStringList{QStringLiteral("Work"), QStringLiteral("Home"),
                              QStringLiteral("Work 2"), QStringLiteral("Home 2")}));
        QCOMPARE(draft().selectedProfileID(), imported->constLast().id);
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        QCOMPARE(store().library().alwaysKeepOpen, QList<KeepOpenApp>{});
        // Display rules stay the open library's single rule, with no second copy from the file.
        QCOMPARE(store().library().displayRules, m_rig->libraryOnDisk().displayRules);
        QCOMPARE(store().library().displayRules->size(), 1);
    }

    // The exported library is the library file, byte for byte: saved state only.
    void anExportedLibraryIsTheLibraryFile() {
        startStandard();
        const QString path = m_rig->userFile(QStringLiteral("Moorvane-library.json"));
        const StoreResult<> written = store().exportLibrary(path);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        // Byte-for-byte equality with the library file at the time of export.
        QCOMPARE(readFile(path), readFile(m_rig->libraryPath()));

        // The new dock is saved, so a second export contains Travel, while the rename stays
        // unsaved in the draft and is left out.
        draft().createDock(QStringLiteral("Travel"));
        draft().rename(QStringLiteral("Trip")); // unsaved, so not exported
        QVERIFY2(store().exportLibrary(path).ok(), "export failed");
        QCOMPARE(readFile(path), readFile(m_rig->libraryPath()));
        QVERIFY(readFile(path).contains("Travel"));
        QVERIFY(!readFile(path).contains("Trip"));
    }

    void anExportedDockNameIsCommittedFirst_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        // Empty and white-space-only names both commit as the default name; surrounding white
        // space is trimmed.
        QTest::newRow("empty") << QString() << QStringLiteral("Untitled Dock");
        QTest::newRow("white space") << QStringLiteral(" \n ") << QStringLiteral("Untitled Dock");
        QTest::newRow("spaces around") << QStringLiteral("  Trip ") << QStringLiteral("Trip");
    }

    void anExportedDockNameIsCommittedFirst() {
        QFETCH(QString, typed);
        QFETCH(QString, name);
        startStandard();
        // The name is only typed, not committed; the export commits it before writing, and the
        // checks show the result in both the file and the draft.
        draft().rename(typed);
        const QString path = m_rig->userFile(typed + QStringLiteral(".moorvane.json"));
        const StoreResult<> written = draft().exportSelectedDock(path);
        QVERIFY2(written.ok(), qPrintable(written.error()));
        QString error;
        QCOMPARE(LibraryCodec::decodeProfile(readFile(path), &error)->name, name);
        QCOMPARE(draft().name(), name);
        // Committing the name changes the draft only; the library on disk still names the dock
        // Work.
        QCOMPARE(m_rig->libraryOnDisk().profile(m_docks.work.id)->name, QStringLiteral("Work"));
    }

    void anUnwritableDestinationFailsTheExport_data() {
        QTest::addColumn<bool>("wholeLibrary");
        QTest::addColumn<QString>("destination");
        // Each destination is tried once for a single dock and once for the whole library, four
        // rows in all.
        for (const bool whole : {false, true}) {
            const char *what = whole ? "library" : "dock";
            QTest::addRow("%s into a missing folder", what)
                << whole << QStringLiteral("no/such/folder/out.json");
            QTest::addRow("%s onto a folder", what) << whole << QStringLiteral("existing");
        }
    }

    // An export never replaces a file of Moorvane's own (the library it was made from, its
    // lock, a kept-aside or before-copy that may be the only one of a person's docks, a
    // backup), nor writes into its folder, whatever name reaches them.
    void anExportOntoMoorvanesOwnFilesIsRefused_data() {
        QTest::addColumn<bool>("wholeLibrary");
        QTest::addColumn<QString>("target");
        // Eleven targets for each of the two exports give 22 rows; each target label is also the
        // key into the path map of the test.
        for (const bool whole : {false, true}) {
            const char *what = whole ? "the library" : "a dock";
            for (const char *target :
                 {"library", "lock", "kept aside", "before copy", "backup", "new backup name",
                  "new name in the folder", "hard link to the library", "link to the lock",
                  "link to a new name in the folder", "Dock preferences"}) {
                QTest::addRow("%s onto the %s", what, target)
                    << whole << QString::fromLatin1(target);
            }
        }
    }

    void anExportOntoMoorvanesOwnFilesIsRefused() {
        QFETCH(bool, wholeLibrary);
        QFETCH(QString, target);
        startStandard();
        // Ends in a slash so file names can be appended directly.
        const QString support = store().supportFolder() + QLatin1Char('/');
        // Writing a Dock backup makes the backups folder hold at least one real file to aim at.
        QVERIFY(store().writeDockBackup().ok());
        const QString backup =
            QDir(store().backupsDirectory()).entryInfoList(QDir::Files).value(0).filePath();
        QVERIFY(!backup.isEmpty());
        // The kept-aside copy and the before copy get distinct contents, so any replacement would
        // show in the byte comparison.
        writeFile(support + QStringLiteral("library.unreadable-2026-12-14T11-45-17Z.json"),
                  "only copy");
        writeFile(support + QStringLiteral("library.before-2026-12-14T11-45-17Z.json"), "before");
        const QString preferences = m_rig->userFile(QStringLiteral("com.apple.dock.plist"));
        writeFile(preferences, "dock");
        const QMap<QString, QString> paths{
            {QStringLiteral("library"), m_rig->libraryPath()},
            {QStringLiteral("lock"), support + QStringLiteral("library.lock")},
            {QStringLiteral("kept aside"),
             support + QStringLiteral("library.unreadable-2026-12-14T11-45-17Z.json")},
            {QStringLiteral("before copy"),
             support + QStringLiteral("library.before-2026-12-14T11-45-17Z.json")},
            {QStringLiteral("backup"), backup},
            {QStringLiteral("new backup name"),
             store().backupsDirectory() + QStringLiteral("/dock-x.json")},
            {QStringLiteral("new name in the folder"), support + QStringLiteral("out.json")},
            {QStringLiteral("hard link to the library"), m_rig->userFile(QStringLiteral("hard"))},
            {QStringLiteral("link to the lock"), m_rig->userFile(QStringLiteral("soft"))},
            {QStringLiteral("link to a new name in the folder"),
             m_rig->userFile(QStringLiteral("dangling"))},
            {QStringLiteral("Dock preferences"), preferences}};
        // A hard link in the user's folder is a second name for the library file itself, so a
        // check of the path's folder alone would not catch it.
        QCOMPARE(
            ::link(
                QFile::encodeName(m_rig->libraryPath()).constData(),
                QFile::encodeName(paths[QStringLiteral("hard link to the library")]).constData()),
            0);
        // A symbolic link outside the support folder that leads to the lock.
        QVERIFY(QFile::link(support + QStringLiteral("library.lock"),
                            paths[QStringLiteral("link to the lock")]));
        // A dangling symbolic link to a name not yet in the support folder; writing through it
        // would create a file there.
        QVERIFY(QFile::link(support + QStringLiteral("new.json"),
                            paths[QStringLiteral("link to a new name in the folder")]));
        // Records the bytes of every file, hidden ones included, in the support and backups
        // folders, to compare after the refused export.
        QMap<QString, QByteArray> before;
        const QFileInfoList held =
            QDir(support).entryInfoList(QDir::Files | QDir::Hidden) +
            QDir(store().backupsDirectory()).entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo &file : held) {
            before.insert(file.filePath(), readFile(file.filePath()));
        }
        const QString path = paths.value(target);
        QVERIFY(!path.isEmpty());
        // As the command line writes: the support folder and the Dock's preferences are its own.
        const QStringList ownFiles{store().supportFolder(), preferences};

        // Calls the export functions directly, given both the support folder and the Dock
        // preferences as protected places, as the command line passes them.
        const StoreResult<> written =
            wholeLibrary ? LibraryExport::writeLibrary(store().library(), path, ownFiles)
                         : LibraryExport::writeDock(draft().profile(), path, ownFiles);

        QVERIFY(!written.ok());
        QVERIFY2(written.error().contains(QStringLiteral("Moorvane keeps its own data there")),
                 qPrintable(written.error()));
        QMap<QString, QByteArray> after;
        const QFileInfoList still =
            QDir(support).entryInfoList(QDir::Files | QDir::Hidden) +
            QDir(store().backupsDirectory()).entryInfoList(QDir::Files | QDir::Hidden);
        for (const QFileInfo &file : still) {
            after.insert(file.filePath(), readFile(file.filePath()));
        }
        // Every protected file keeps its bytes, and no file was added or removed in either folder.
        QCOMPARE(after, before);
        QCOMPARE(readFile(preferences), QByteArray("dock"));
        // The store's own export refuses the same; this store is told of no Dock preferences.
        if (target == QLatin1String("Dock preferences")) {
            return;
        }
        // The same path through the store's own exports, which must refuse it as well.
        const StoreResult<> fromStore =
            wholeLibrary ? store().exportLibrary(path) : draft().exportSelectedDock(path);
        QVERIFY(!fromStore.ok());
    }

    void anUnwritableDestinationFailsTheExport() {
        QFETCH(bool, wholeLibrary);
        QFETCH(QString, destination);
        startStandard();
        // An existing folder to export onto; the other row's path lies under folders that do not
        // exist.
        QVERIFY(QDir(m_rig->files.path()).mkdir(QStringLiteral("existing")));
        const QString path = m_rig->userFile(destination);
        const DockLibrary before = store().library();

        const StoreResult<> written =
            wholeLibrary ? store().exportLibrary(path) : draft().exportSelectedDock(path);
        QVERIFY(!written.ok());
        QVERIFY(!written.error().isEmpty());
        // Afterwards the user's folder holds only that folder: no partial or temporary file is
        // left and no folders were made.
        QCOMPARE(QDir(m_rig->files.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("existing")});
        // The folder was not replaced by a file.
        QVERIFY(QFileInfo(m_rig->userFile(QStringLiteral("existing"))).isDir());
        // A failed export leaves the open library as it was.
        QCOMPARE(store().library(), before);
    }

    void aFileThatIsNotADockIsRefused_data() {
        QTest::addColumn<Source>("source");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QStringList>("message");
        // Expected message for bad contents: the general refusal plus whatever the profile decoder
        // reports for the same bytes; it warns if the bytes decode as a dock, as the row would
        // then not be refused.
        const auto decodingError = [](const QByteArray &bytes) {
            QString error;
            if (LibraryCodec::decodeProfile(bytes, &error)) {
                qWarning() << "decodes as a dock:" << bytes;
            }
            return QStringList{QStringLiteral("is not a Moorvane dock or library"), error};
        };
        // Well-formed, but a library without docks is refused too.
        const QByteArray empty = R"({"schemaVersion": 4, "profiles": []})";
        const QByteArray notJson = "{\"profiles\": [";
        DockProfile wrong = dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"), {}, {});
        // Replacing the quoted name with the number 5 keeps the JSON valid but gives a member the
        // wrong type.
        const QByteArray wrongType = LibraryCodec::encode(wrong).replace("\"Work\"", "5");
        const qint64 limit = DockImporter::maximumFileSize;

        QTest::newRow("a library without docks")
            << Source::bytes << empty << qint64(0) << decodingError(empty);
        QTest::newRow("not JSON") << Source::bytes << notJson << qint64(0)
                                  << decodingError(notJson);
        QTest::newRow("a dock with a member of the wrong type")
            << Source::bytes << wrongType << qint64(0) << decodingError(wrongType);
        QTest::newRow("an empty file")
            << Source::bytes << QByteArray() << qint64(0) << decodingError(QByteArray());
        // One byte over the limit is refused from its size alone.
        QTest::newRow("larger than the limit") << Source::sizedFile << QByteArray() << limit + 1
                                               << QStringList{QStringLiteral("too large")};
        // Exactly the limit is read; as that many zero bytes it then fails on its contents, with
        // the decoder's message for them.
        QTest::newRow("the limit exactly is read")
            << Source::sizedFile << QByteArray() << limit
            << decodingError(QByteArray(static_cast<qsizetype>(limit), '\0'));
        QTest::newRow("a folder") << Source::folder << QByteArray() << qint64(0)
                                  << QStringList{QStringLiteral("is a folder")};
        QTest::newRow("a missing file") << Source::missing << QByteArray() << qint64(0)
                                        << QStringList{QStringLiteral("could not read")};
        // Neither waits for a writer nor reads without end.
        QTest::newRow("a pipe") << Source::pipe << QByteArray() << qint64(0)
                                << QStringList{QStringLiteral("not a regular file")};
        QTest::newRow("a link to /dev/zero") << Source::deviceLink << QByteArray() << qint64(0)
                                             << QStringList{QStringLiteral("not a regular file")};
        // Known from its size alone: nothing of it is read.
        QTest::newRow("a link to a 64 GiB file")
            << Source::largeFileLink << QByteArray() << qint64(64) * 1024 * 1024 * 1024
            << QStringList{QStringLiteral("too large")};
        // Qt's reader stops at its own depth limit, long before the stack would run out.
        const QByteArray deep = QByteArray(100'000, '[') + QByteArray(100'000, ']');
        QTest::newRow("nested 100,000 levels deep")
            << Source::bytes << deep << qint64(0)
            << QStringList{QStringLiteral("is not a Moorvane dock or library"),
                           QStringLiteral("too deeply nested")};
    }

    void aFileThatIsNotADockIsRefused() {
        QFETCH(Source, source);
        QFETCH(QByteArray, contents);
        QFETCH(qint64, size);
        QFETCH(QStringList, message);
        startStandard();
        draft().addSpacer(); // unsaved edits that a refused import must not drop
        const QList<DockItem> edited = draft().items();
        // Snapshots of the library in memory and on disk, both of which a refused import must
        // leave as they were.
        const DockLibrary before = store().library();
        const QByteArray fileBefore = readFile(m_rig->libraryPath());
        const QString path = m_rig->userFile(QStringLiteral("Some docks.json"));
        switch (source) {
        case Source::bytes:
            writeFile(path, contents);
            break;
        case Source::sizedFile: {
            // resize fills the new file with zero bytes up to the row's size.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(size));
            break;
        }
        case Source::folder:
            // mkpath makes the import path itself a folder.
            QVERIFY(QDir().mkpath(path));
            break;
        // Nothing is made, so the path does not exist.
        case Source::missing:
            break;
        case Source::pipe:
            // A named pipe open to the owner only; reading it would block until a writer appeared.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
            break;
        case Source::deviceLink:
            // /dev/zero yields zero bytes without end.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
            break;
        case Source::largeFileLink: {
            // Sparse: it takes no room on the disk.
            QFile file(m_rig->userFile(QStringLiteral("huge.bin")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize(size));
            // The import path is only a link, so the size check has to follow it to the file it
            // names.
            QVERIFY(QFile::link(file.fileName(), path));
            break;
        }
        }

        const StoreResult<QList<DockProfile>> imported = store().importFrom(path);
        QVERIFY(!imported.ok());
        const QString error = imported.error();
        // The file name appears in curly double quotes in the message.
        QVERIFY2(error.contains(QString::fromUtf8("\u201CSome docks.json\u201D")),
                 qPrintable(error));
        // Each expected part must appear; a failure prints the whole message and the missing part.
        for (const QString &part : message) {
            QVERIFY2(error.contains(part), qPrintable(error + QStringLiteral(" lacks ") + part));
        }
        QCOMPARE(store().library(), before);
        QCOMPARE(readFile(m_rig->libraryPath()), fileBefore);
        QCOMPARE(draft().selectedProfileID(), m_docks.work.id);
        // The unsaved spacer survives in the draft.
        QCOMPARE(draft().items(), edited);
        QCOMPARE(store().lastError(), std::nullopt); // the caller shows the failure
    }

    void aFailedSaveAfterAnImportKeepsTheDocks() {
        startStandard();
        const QString path = m_rig->userFile(QStringLiteral("travel.json"));
        writeFile(path, LibraryCodec::encode(withoutOthers(
                            dock(QStringLiteral("Travel"), QStringLiteral("FF9F0A")))));
        // Putting a folder where the library file was makes the save that follows the import fail.
        QVERIFY(QFile::remove(m_rig->libraryPath()));
        QVERIFY(QDir().mkpath(m_rig->libraryPath()));

        // The import is not reported as done, yet the docks stay in the open library, so that
        // the next save that works keeps them.
        const StoreResult<QList<DockProfile>> imported = store().importFrom(path);
        QVERIFY(!imported.ok());
        // The error is the save failure, not a refusal of the file.
        QVERIFY2(imported.error().startsWith(savePrefix), qPrintable(imported.error()));
        // The imported dock is still the last profile of the library in memory.
        QCOMPARE(store().library().profiles.constLast().name, QStringLiteral("Travel"));
    }
};

MOORVANE_TEST_GUILESS_MAIN(StoreTransferTest)
#include "tst_store_transfer.moc"
