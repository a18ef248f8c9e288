// The store's start-up: where the library is found, how it is loaded, migrated or created,
// and that nothing the user made is lost on the way.

#include "core/dock/DockApplicator.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/json/LibraryCodec.h"
#include "core/signature/DockLayout.h"
#include "core/store/AtomicFile.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/store/LibraryFile.h"
#include "core/store/LibraryLock.h"
#include "core/switching/DockSwitcher.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeWorkspace.h"
#include "support/FileContents.h"
#include "support/StoreRig.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace moorvane;
using moorvane::testing::readFile;
using moorvane::testing::writeFile;

namespace {

const QDateTime fixedNow = QDateTime(QDate(2026, 12, 14), QTime(11, 45, 17), Qt::UTC);

DockProfile dock(const QString &name,
                 std::optional<QList<DockOtherItem>> others = QList<DockOtherItem>{}) {
    return DockProfile{QUuid::createUuid(),
                       name,
                       ProfileColor{QStringLiteral("FF9F0A")},
                       {DockItem::application(QUuid::createUuid(), QStringLiteral("com.apple.mail"),
                                              QStringLiteral("/System/Applications/Mail.app"),
                                              QStringLiteral("Mail"))},
                       others,
                       std::nullopt,
                       std::nullopt,
                       fixedNow,
                       fixedNow};
}

DockOtherItem folder() {
    return DockOtherItem::folder(QUuid::createUuid(), QStringLiteral("/Users/me/Downloads"),
                                 std::nullopt, FolderDisplay::stack, FolderSort::dateAdded,
                                 FolderView::fan);
}

} // namespace

class StoreStartupTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_base;
    fakes::FakeDockPreferenceDomain m_domain;
    fakes::FakeBundleInspector m_bundles;
    fakes::FakeWorkspace m_workspace;
    fakes::FakeProcessRunner m_processes;
    DockApplicator m_applicator{m_domain, m_bundles, m_workspace, m_processes};
    PreferenceFileDockTarget m_target{m_applicator};

    QString path(const QString &relative) const { return m_base.filePath(relative); }
    std::unique_ptr<DockLibraryStore>
    startStore(LibraryLock::Role role = LibraryLock::Role::application) {
        return std::make_unique<DockLibraryStore>(
            m_target, DockLibraryStore::Options{m_base.path(), [] { return fixedNow; }, role});
    }
    DockLibrary libraryOnDisk() const {
        QString error;
        const std::optional<DockLibrary> library = LibraryCodec::decodeLibrary(
            readFile(path(QStringLiteral("Moorvane/library.json"))), &error);
        if (!library) {
            qWarning() << "library on disk:" << error;
        }
        return library.value_or(DockLibrary{});
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_base.isValid());
        QDir(m_base.path()).removeRecursively();
        QDir().mkpath(m_base.path());
        QVERIFY(m_domain.loadFile(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-2.plist")));
    }

    void firstStartRecordsTheCurrentDockAsActive() {
        const auto store = startStore();
        const auto draft = std::make_unique<DockDraft>(*store);

        QVERIFY(QFileInfo(path(QStringLiteral("Moorvane"))).isDir());
        QVERIFY(QFileInfo(path(QStringLiteral("Moorvane/backups"))).isDir());
        const DockLibrary saved = libraryOnDisk();
        QCOMPARE(saved, store->library());
        QCOMPARE(saved.schemaVersion, 4);
        QCOMPARE(saved.profiles.size(), 1);
        const DockProfile &first = saved.profiles.first();
        QCOMPARE(first.name, QStringLiteral("Main"));
        QCOMPARE(first.color.hex, QStringLiteral("0A84FF"));
        QCOMPARE(first.items.size(), 18);
        QCOMPARE(first.items.first().displayName, QStringLiteral("Safari"));
        QCOMPARE(first.otherItems->size(), 1);
        QCOMPARE(first.createdAt, fixedNow);
        QCOMPARE(saved.activeProfileID, first.id);
        QCOMPARE(saved.lastAppliedSignature, m_applicator.readLiveSignature());
        QVERIFY(!saved.displayRules && !saved.alwaysKeepOpen && !saved.focusRestoreProfileID);

        QCOMPARE(store->liveSignature(), m_applicator.readLiveSignature());
        QCOMPARE(draft->selectedProfileID(), first.id);
        QCOMPARE(draft->items(), first.items);
        QCOMPARE(draft->others(), *first.otherItems);
        QVERIFY(store->isProfileOnDock(first.id));
        QVERIFY(!store->lastError());
    }

    void firstStartWithAnEmptyDockHasNoTiles() {
        m_domain.load(PlistValue::dictionary());
        const auto store = startStore();
        const DockProfile first = store->library().profiles.first();
        QVERIFY(first.items.isEmpty());
        QCOMPARE(first.otherItems, QList<DockOtherItem>{});
        QCOMPARE(store->liveSignature(), QStringLiteral("#"));
    }

    void anExistingLibraryIsLoadedAndRewritten() {
        DockProfile work = dock(QStringLiteral("Work"));
        DockProfile home = dock(QStringLiteral("Home"));
        DockLibrary library({work, home}, home.id, QStringLiteral("sig"), std::nullopt);
        writeFile(path(QStringLiteral("Moorvane/library.json")), LibraryCodec::encode(library));

        const auto store = startStore();
        const auto draft = std::make_unique<DockDraft>(*store);
        QCOMPARE(store->library(), library);
        QCOMPARE(draft->selectedProfileID(), home.id);
        QCOMPARE(draft->name(), QStringLiteral("Home"));
        QCOMPARE(libraryOnDisk(), library);
        QVERIFY2(!store->lastError(), qPrintable(store->lastError().value_or(QString())));
        // The Dock shows another layout than the active dock's.
        QVERIFY(!store->isProfileOnDock(home.id));
        QVERIFY(!store->isProfileOnDock(work.id));
    }

    void anOlderLibraryIsMigratedAndSavedAsTheCurrentVersion() {
        DockProfile withoutOthers = dock(QStringLiteral("Old"), std::nullopt);
        DockProfile withEmptyOthers = dock(QStringLiteral("Empty"));
        DockLibrary library({withoutOthers, withEmptyOthers}, std::nullopt, std::nullopt,
                            std::nullopt);
        library.schemaVersion = 2;
        writeFile(path(QStringLiteral("Moorvane/library.json")), LibraryCodec::encode(library));

        const auto store = startStore();
        const auto draft = std::make_unique<DockDraft>(*store);
        const DockLibrary saved = libraryOnDisk();
        QCOMPARE(saved.schemaVersion, 4);
        const QList<DockOtherItem> live = m_applicator.readOtherItems();
        QCOMPARE(saved.profiles.at(0).otherItems->size(), live.size());
        QCOMPARE(saved.profiles.at(0).otherItems->first().path, live.first().path);
        QCOMPARE(saved.profiles.at(1).otherItems, QList<DockOtherItem>{});
        // No active dock: the first dock is shown.
        QCOMPARE(draft->selectedProfileID(), withoutOthers.id);
    }

    void startUpWritesTheLibraryInItsOwnForm_data() {
        QTest::addColumn<QByteArray>("contents");
        DockProfile work = dock(QStringLiteral("Work"));
        const DockLibrary library({work}, work.id, QStringLiteral("app:x#"), std::nullopt);
        const QByteArray written = LibraryCodec::encode(library);
        const QByteArray upperId = LibraryCodec::formatUuid(work.id).toLatin1();
        QTest::newRow("as Moorvane writes it") << written;
        QTest::newRow("lower-case ids") << QByteArray(written).replace(upperId, upperId.toLower());
        QTest::newRow("an unknown member")
            << QByteArray(written).replace("\"profiles\"", "\"extra\": 1, \"profiles\"");
        QTest::newRow("compact") << QJsonDocument::fromJson(written).toJson(QJsonDocument::Compact);
        QTest::newRow("an offset date")
            << QByteArray(written).replace("2026-12-14T11:45:17Z", "2026-12-14T12:45:17+01:00");
    }

    void startUpWritesTheLibraryInItsOwnForm() {
        QFETCH(QByteArray, contents);
        const QString file = path(QStringLiteral("Moorvane/library.json"));
        writeFile(file, contents);
        const QDateTime yesterday = QDateTime::currentDateTimeUtc().addDays(-1);
        {
            QFile stale(file);
            QVERIFY(stale.open(QIODevice::ReadWrite));
            QVERIFY(stale.setFileTime(yesterday, QFileDevice::FileModificationTime));
        }

        const auto store = startStore();
        QCOMPARE(readFile(file), LibraryCodec::encode(store->library()));
        QVERIFY(QFileInfo(file).lastModified() > yesterday.addSecs(60)); // written, not left
        QCOMPARE(store->library().profiles.first().name, QStringLiteral("Work"));
    }

    void anActiveIdThatNamesNoDockShowsTheFirstDock() {
        DockProfile work = dock(QStringLiteral("Work"));
        DockLibrary library({work}, QUuid::createUuid(), std::nullopt, std::nullopt);
        writeFile(path(QStringLiteral("Moorvane/library.json")), LibraryCodec::encode(library));

        const auto store = startStore();
        const auto draft = std::make_unique<DockDraft>(*store);
        QCOMPARE(draft->selectedProfileID(), *library.activeProfileID);
        QCOMPARE(draft->selectedProfile(), work);
        QCOMPARE(draft->name(), QStringLiteral("Work"));
    }

    void aLibraryWithNoDocksIsTreatedAsMissing() {
        writeFile(path(QStringLiteral("Moorvane/library.json")),
                  R"({"schemaVersion": 4, "profiles": []})");
        const auto store = startStore();
        QCOMPARE(store->library().profiles.size(), 1);
        QCOMPARE(store->library().profiles.first().name, QStringLiteral("Main"));
        QVERIFY(!store->lastError());
        QCOMPARE(QDir(path(QStringLiteral("Moorvane")))
                     .entryList({QStringLiteral("library.unreadable*")}),
                 QStringList{});
    }

    void anUnreadableLibraryIsKeptAside_data() {
        QTest::addColumn<QByteArray>("contents");
        const QByteArray profile =
            R"({"id": "6F1F1C52-0C55-4F45-9D59-3E2D8B0C2F11", "name": "Work", "color": {"hex": "0A84FF"},
                "items": [], "createdAt": "2026-01-01T10:00:00Z", "updatedAt": "%DATE%"%EXTRA%})";
        const auto library = [&](const char *date, const char *extra = "") {
            QByteArray p = profile;
            p.replace("%DATE%", date).replace("%EXTRA%", extra);
            return QByteArray(R"({"profiles": [)") + p + "]}";
        };
        QTest::newRow("not JSON") << QByteArray("{\"profiles\": [");
        QTest::newRow("empty file") << QByteArray();
        QTest::newRow("wrong type") << QByteArray(R"({"profiles": {"id": 1}})");
        QTest::newRow("fractional seconds") << library("2026-01-01T10:00:00.5Z");
        QTest::newRow("unknown kind") << library(
            "2026-01-01T10:00:00Z",
            R"(, "otherItems": [{"id": "0E0C2D6C-5F0A-4C4B-8C39-3C0F1B6E7D20", "kind": "widget"}])");
        // Refused by Qt's reader at its own depth limit; nothing recurses that deep.
        QTest::newRow("nested 100,000 levels deep") << QByteArray(R"({"profiles": )") +
                                                           QByteArray(100'000, '[') +
                                                           QByteArray(100'000, ']') + "}";
        QTest::newRow("folder sort 0") << library(
            "2026-01-01T10:00:00Z",
            R"(, "otherItems": [{"id": "0E0C2D6C-5F0A-4C4B-8C39-3C0F1B6E7D20", "kind": "folder", "sort": 0}])");
    }

    void anUnreadableLibraryIsKeptAside() {
        QFETCH(QByteArray, contents);
        writeFile(path(QStringLiteral("Moorvane/library.json")), contents);

        const auto store = startStore();
        const QString aside =
            path(QStringLiteral("Moorvane/library.unreadable-2026-12-14T11-45-17Z.json"));
        QCOMPARE(readFile(aside), contents);
        QCOMPARE(store->library().profiles.size(), 1);
        QCOMPARE(store->library().profiles.first().name, QStringLiteral("Main"));
        QCOMPARE(libraryOnDisk(), store->library());
        QVERIFY(store->lastError());
        QVERIFY2(store->lastError()->contains(aside), qPrintable(*store->lastError()));
    }

    void asecondUnreadableFileInTheSameSecondKeepsBoth() {
        writeFile(path(QStringLiteral("Moorvane/library.json")), "first");
        startStore().reset();
        writeFile(path(QStringLiteral("Moorvane/library.json")), "second");
        const auto store = startStore();
        QCOMPARE(
            readFile(path(QStringLiteral("Moorvane/library.unreadable-2026-12-14T11-45-17Z.json"))),
            QByteArray("first"));
        QCOMPARE(readFile(path(
                     QStringLiteral("Moorvane/library.unreadable-2026-12-14T11-45-17Z-2.json"))),
                 QByteArray("second"));
    }

    void anUnsavableFolderStillStarts() {
        // The support folder's name is taken by a file: nothing can be created under it.
        writeFile(path(QStringLiteral("Moorvane")), "not a folder");
        const auto store = startStore();
        QCOMPARE(store->library().profiles.size(), 1);
        QVERIFY(store->lastError());
        QVERIFY2(
            store->lastError()->startsWith(QStringLiteral("Moorvane could not save your docks. ")),
            qPrintable(*store->lastError()));
        QCOMPARE(readFile(path(QStringLiteral("Moorvane"))), QByteArray("not a folder"));
    }

    void aReadOnlySupportFolderStillStarts() {
        if (geteuid() == 0) {
            QSKIP("file permissions do not bind root");
        }
        QDir().mkpath(path(QStringLiteral("Moorvane/backups")));
        QFile::setPermissions(path(QStringLiteral("Moorvane")),
                              QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const auto store = startStore();
        QFile::setPermissions(path(QStringLiteral("Moorvane")), QFileDevice::ReadOwner |
                                                                    QFileDevice::WriteOwner |
                                                                    QFileDevice::ExeOwner);
        QVERIFY(store->lastError());
        QVERIFY(
            store->lastError()->startsWith(QStringLiteral("Moorvane could not save your docks. ")));
    }

    void aSecondStoreOnTheSameFolderChangesNothing() {
        const auto first = startStore();
        const QByteArray before = readFile(path(QStringLiteral("Moorvane/library.json")));
        QVERIFY(first->ownsLibrary());

        const auto second = startStore();
        QVERIFY(!second->ownsLibrary());
        QVERIFY(second->lastError());
        QVERIFY2(second->lastError()->contains(QStringLiteral("Another Moorvane process")),
                 qPrintable(*second->lastError()));
        second->writeDockBackup();
        QCOMPARE(readFile(path(QStringLiteral("Moorvane/library.json"))), before);
        QCOMPARE(QDir(path(QStringLiteral("Moorvane/backups"))).entryList(QDir::Files),
                 QStringList{});
    }

    // Two docks with one id could not both be named or used: the second gets a fresh id, the
    // user is told, and the repaired library is saved.
    void docksSharingAnIdAreGivenFreshOnes() {
        const DockProfile first = dock(QStringLiteral("One"));
        DockProfile second = dock(QStringLiteral("Two"));
        second.id = first.id;
        const DockLibrary library({first, second}, first.id, std::nullopt, std::nullopt);
        writeFile(path(QStringLiteral("Moorvane/library.json")), LibraryCodec::encode(library));

        const auto store = startStore();

        QCOMPARE(store->library().profiles.size(), 2);
        QCOMPARE(store->library().profiles.at(0).id, first.id);
        QVERIFY(store->library().profiles.at(1).id != first.id);
        QCOMPARE(store->library().profiles.at(1).name, QStringLiteral("Two"));
        QCOMPARE(store->library().activeProfileID, first.id);
        QVERIFY(store->lastError());
        QVERIFY2(store->lastError()->contains(QStringLiteral("\u201CTwo\u201D")),
                 qPrintable(*store->lastError()));
        const std::optional<DockLibrary> saved = LibraryCodec::decodeLibrary(
            readFile(path(QStringLiteral("Moorvane/library.json"))), nullptr);
        QVERIFY(saved);
        QCOMPARE(saved->profiles, store->library().profiles);
    }

    void theLockIsReleasedWithTheStore() {
        startStore().reset();
        const auto again = startStore();
        QVERIFY(again->ownsLibrary());
        QVERIFY(!again->lastError());
    }

    // Who holds the library decides what another process does: a command is waited for, the
    // application is asked over the bus.
    void theLockSaysWhoHoldsIt_data() {
        QTest::addColumn<LibraryLock::Role>("role");
        QTest::newRow("the application") << LibraryLock::Role::application;
        QTest::newRow("a command") << LibraryLock::Role::command;
    }

    void theLockSaysWhoHoldsIt() {
        QFETCH(LibraryLock::Role, role);
        QVERIFY(QDir().mkpath(path(QStringLiteral("Moorvane"))));
        LibraryLock lock(path(QStringLiteral("Moorvane")));
        QCOMPARE(lock.acquire(role), LibraryLock::State::held);
        const std::optional<LibraryLock::Holder> holder =
            LibraryLock::holder(path(QStringLiteral("Moorvane")));
        QVERIFY(holder);
        QCOMPARE(holder->pid, QCoreApplication::applicationPid());
        QCOMPARE(holder->role, role);
    }

    // Between taking the lock and writing who it is, a process leaves the file empty or still
    // naming the one before it: an application starting in that moment waits, and takes the
    // library once the other lets it go. Only a live application is never waited for.
    void whoHoldsTheLockDecidesTheWait_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<LibraryLock::State>("state");
        QTest::newRow("not yet named") << QByteArray() << LibraryLock::State::held;
        QTest::newRow("still naming an ended application")
            << QByteArray("999999 application\n") << LibraryLock::State::held;
        QTest::newRow("a live application")
            << QByteArray::number(QCoreApplication::applicationPid()) + " application\n"
            << LibraryLock::State::heldElsewhere;
    }

    void whoHoldsTheLockDecidesTheWait() {
        QFETCH(QByteArray, contents);
        QFETCH(LibraryLock::State, state);
        QVERIFY(QDir().mkpath(path(QStringLiteral("Moorvane"))));
        const QString lockPath = path(QStringLiteral("Moorvane/library.lock"));
        writeFile(lockPath, contents);
        QFile other(lockPath);
        QVERIFY(other.open(QIODevice::ReadWrite));
        QCOMPARE(::flock(other.handle(), LOCK_EX | LOCK_NB), 0);
        // The other lets go soon: a start that waits takes the library then.
        std::thread release([&other] {
            std::this_thread::sleep_for(std::chrono::milliseconds(150));
            ::flock(other.handle(), LOCK_UN);
        });
        LibraryLock lock(path(QStringLiteral("Moorvane")));
        const LibraryLock::State got =
            lock.acquire(LibraryLock::Role::application, std::chrono::seconds(5));
        release.join();
        QCOMPARE(got, state);
    }

    // A file put in place of the lock while the store holds it carries no lock: a command
    // takes it, saves a dock of its own, and the store's next save must not drop that dock.
    void aLockFileReplacedUnderTheStoreStopsItsSaves() {
        const auto store = startStore();
        QVERIFY(store->ownsLibrary());
        const QString lockPath = path(QStringLiteral("Moorvane/library.lock"));
        QVERIFY(AtomicFile::write(lockPath, QByteArray("exported docks\n"), nullptr));
        {
            const auto command = startStore(LibraryLock::Role::command);
            QVERIFY(command->ownsLibrary());
            QVERIFY(command->createDock(QStringLiteral("Captured"), {}, {}, std::nullopt).ok());
        }
        const QByteArray captured = readFile(path(QStringLiteral("Moorvane/library.json")));

        const StoreResult<DockProfile> created =
            store->createDock(QStringLiteral("Later"), {}, {}, std::nullopt);
        QVERIFY(!created.ok());
        QVERIFY2(created.error().contains(QStringLiteral("replaced by another file")),
                 qPrintable(created.error()));
        QVERIFY(!store->writeDockBackup().ok());
        QCOMPARE(readFile(path(QStringLiteral("Moorvane/library.json"))), captured);
    }

    // A save the system refuses (a full disk, a file-size limit) is said once, naming the file
    // and the system's reason, and the library on disk stays as it was.
    void aRefusedSaveNamesTheFileAndTheReasonOnce() {
        const auto store = startStore();
        QVERIFY(store->ownsLibrary());
        const QString library = path(QStringLiteral("Moorvane/library.json"));
        const QByteArray before = readFile(library);

        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limits{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &limits), 0);
        rlimit limited = limits;
        limited.rlim_cur = 16;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        const StoreResult<DockProfile> created =
            store->createDock(QStringLiteral("Later"), {}, {}, std::nullopt);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limits), 0);
        std::signal(SIGXFSZ, previous);

        QVERIFY(!created.ok());
        const QString expected =
            testing::savePrefix + QStringLiteral("\u201C%1\u201D could not be written: %2.")
                                      .arg(library, QString::fromLocal8Bit(std::strerror(EFBIG)));
        QCOMPARE(created.error(), expected);
        QCOMPARE(store->lastError(), std::optional<QString>(expected));
        QCOMPARE(readFile(library), before);
    }

    void aLockFileLeftByAnEndedProcessDoesNotLockTheLibrary() {
        writeFile(path(QStringLiteral("Moorvane/library.lock")), "999999\n");
        const auto store = startStore();
        QVERIFY(store->ownsLibrary());
        QVERIFY(!store->lastError());
    }

    // What a newer version saved is more than this one can write back: the library is shown
    // but never written, by a save, a new dock or an apply, which would leave the Dock and the
    // library disagreeing.
    void aLibraryOfANewerVersionIsNeverWritten() {
        DockProfile work = dock(QStringLiteral("Work"));
        DockLibrary library({work}, work.id, std::nullopt, std::nullopt);
        library.schemaVersion = 5;
        const QByteArray contents =
            LibraryCodec::encode(library)
                .replace("\"profiles\"", "\"syncedTo\": \"cloud\", \"profiles\"")
                .replace("\"name\"", "\"pinnedOrder\": [3, 1], \"name\"");
        const QString file = path(QStringLiteral("Moorvane/library.json"));
        writeFile(file, contents);
        const QString liveBefore = m_applicator.readLiveSignature();

        const auto store = startStore();
        const auto draft = std::make_unique<DockDraft>(*store);
        QCOMPARE(store->library().profiles.size(), 1);
        QCOMPARE(store->library().profiles.first().name, QStringLiteral("Work"));
        QVERIFY(store->lastError());
        QVERIFY2(store->lastError()->contains(QStringLiteral("newer version of Moorvane")),
                 qPrintable(*store->lastError()));
        QVERIFY2(store->lastError()->contains(QDir::toNativeSeparators(file)),
                 qPrintable(*store->lastError()));

        draft->rename(QStringLiteral("Renamed"));
        QVERIFY(!draft->save().ok());
        QVERIFY(!draft->createDock(QStringLiteral("Another")).ok());
        DockSwitcher switcher(*draft, m_target, nullptr);
        const SwitchOutcome applied = testing::switchNow(
            switcher, SwitchRequest::toDock(work.id, SwitchRequest::Source::window));
        QVERIFY(!applied.succeeded());
        QVERIFY2(applied.reason().contains(QStringLiteral("newer version")),
                 qPrintable(applied.reason()));
        QVERIFY(m_processes.calls().isEmpty());
        QCOMPARE(m_applicator.readLiveSignature(), liveBefore);
        QCOMPARE(readFile(file), contents);
        const QStringList onlyTheLibrary{QStringLiteral("library.json"),
                                         QStringLiteral("library.lock")};
        QCOMPARE(QDir(path(QStringLiteral("Moorvane"))).entryList(QDir::Files), onlyTheLibrary);
    }

    // Saving leaves out members this version does not read; the file as it was is kept
    // first, once, beside the library.
    void unknownMembersAreKeptInACopyBeforeTheFirstSave() {
        DockProfile work = dock(QStringLiteral("Work"));
        const DockLibrary library({work}, work.id, std::nullopt, std::nullopt);
        const QByteArray contents =
            LibraryCodec::encode(library).replace("\"name\"", "\"note\": \"mine\", \"name\"");
        writeFile(path(QStringLiteral("Moorvane/library.json")), contents);

        const QString copy =
            path(QStringLiteral("Moorvane/library.before-2026-12-14T11-45-17Z.json"));
        auto store = startStore();
        QCOMPARE(readFile(copy), contents);
        QVERIFY(store->lastError());
        QVERIFY2(store->lastError()->contains(QDir::toNativeSeparators(copy)),
                 qPrintable(*store->lastError()));
        QVERIFY2(store->lastError()->contains(QStringLiteral("profiles[0]")),
                 qPrintable(*store->lastError()));
        QCOMPARE(libraryOnDisk(), library);

        // Once saved in this version's form there is nothing more to keep.
        store.reset();
        const auto again = startStore();
        QVERIFY(!again->lastError());
    }

    // Only a regular file is read as the library: a pipe would wait for a writer for ever,
    // a device such as /dev/zero would never end. Either is kept aside like any unreadable
    // library, and start-up goes on.
    void aLibraryThatIsNoRegularFileIsNotRead_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a pipe") << QStringLiteral("pipe");
        QTest::newRow("a link to /dev/zero") << QStringLiteral("zero");
    }

    void aLibraryThatIsNoRegularFileIsNotRead() {
        QFETCH(QString, kind);
        const QString file = path(QStringLiteral("Moorvane/library.json"));
        QVERIFY(QDir().mkpath(path(QStringLiteral("Moorvane"))));
        if (kind == QLatin1String("pipe")) {
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
        } else {
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
        }

        const auto store = startStore();
        QCOMPARE(store->library().profiles.size(), 1);
        QCOMPARE(store->library().profiles.first().name, QStringLiteral("Main"));
        QVERIFY(store->lastError());
        QVERIFY2(store->lastError()->contains(QStringLiteral("not a regular file")),
                 qPrintable(*store->lastError()));
        QCOMPARE(libraryOnDisk(), store->library());
        const QFileInfo aside(
            path(QStringLiteral("Moorvane/library.unreadable-2026-12-14T11-45-17Z.json")));
        QVERIFY(aside.exists() || aside.isSymLink());
    }

    void aLibraryThatIsAFolderIsKeptAside() {
        QVERIFY(QDir().mkpath(path(QStringLiteral("Moorvane/library.json/inside"))));
        const auto store = startStore();
        QVERIFY(store->lastError());
        QVERIFY2(store->lastError()->contains(QStringLiteral("is a folder")),
                 qPrintable(*store->lastError()));
        QVERIFY(QFileInfo(path(QStringLiteral(
                              "Moorvane/library.unreadable-2026-12-14T11-45-17Z.json/inside")))
                    .isDir());
        QCOMPARE(libraryOnDisk(), store->library());
    }

    // Saving replaces the file whole; through a link that would replace a file elsewhere.
    // A link to a library shows its docks, read-only; a link to anything else is kept aside
    // as unreadable, the link itself and not what it points to.
    void aLibraryThatIsALinkIsNeverWrittenThrough_data() {
        QTest::addColumn<bool>("aLibrary");
        QTest::newRow("to a library") << true;
        QTest::newRow("to another file") << false;
    }

    void aLibraryThatIsALinkIsNeverWrittenThrough() {
        QFETCH(bool, aLibrary);
        const DockProfile work = dock(QStringLiteral("Work"));
        const QByteArray contents =
            aLibrary
                ? LibraryCodec::encode(DockLibrary({work}, work.id, std::nullopt, std::nullopt))
                : QByteArray("export PATH=$HOME/bin:$PATH\n");
        const QString target = path(QStringLiteral("elsewhere/file"));
        writeFile(target, contents);
        QVERIFY(QDir().mkpath(path(QStringLiteral("Moorvane"))));
        const QString file = path(QStringLiteral("Moorvane/library.json"));
        QVERIFY(QFile::link(target, file));

        auto store = startStore();
        const auto draft = std::make_unique<DockDraft>(*store);
        QVERIFY(store->lastError());
        if (aLibrary) {
            QCOMPARE(store->library().profiles.first().name, QStringLiteral("Work"));
            QVERIFY2(store->lastError()->contains(QStringLiteral("is a symbolic link")),
                     qPrintable(*store->lastError()));
            draft->rename(QStringLiteral("Renamed"));
            QVERIFY(!draft->save().ok());
            QVERIFY(!draft->createDock(QStringLiteral("Another")).ok());
            QVERIFY(QFileInfo(file).isSymLink());
        } else {
            const QString aside =
                path(QStringLiteral("Moorvane/library.unreadable-2026-12-14T11-45-17Z.json"));
            QVERIFY(QFileInfo(aside).isSymLink());
            QVERIFY(!QFileInfo(file).isSymLink());
            QCOMPARE(libraryOnDisk(), store->library());
        }
        store.reset();
        QCOMPARE(readFile(target), contents);
    }

    // The lock's file is written with the holder's name: a link in its place must not pass
    // that on to the file it points to, and a pipe must not block the start. Either way the
    // library is shown and nothing is saved.
    void aLockFileThatIsNoRegularFileIsNotUsed_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("a link to a file") << QStringLiteral("link");
        QTest::newRow("a pipe") << QStringLiteral("pipe");
    }

    void aLockFileThatIsNoRegularFileIsNotUsed() {
        QFETCH(QString, kind);
        const QString lock = path(QStringLiteral("Moorvane/library.lock"));
        const QString target = path(QStringLiteral("elsewhere/notes.txt"));
        writeFile(target, "mine\n");
        QVERIFY(QDir().mkpath(path(QStringLiteral("Moorvane"))));
        if (kind == QLatin1String("link")) {
            QVERIFY(QFile::link(target, lock));
        } else {
            QCOMPARE(::mkfifo(QFile::encodeName(lock).constData(), 0600), 0);
        }

        const auto store = startStore();
        QVERIFY(!store->ownsLibrary());
        QVERIFY(store->lastError());
        QVERIFY2(store->lastError()->contains(QStringLiteral("cannot lock")),
                 qPrintable(*store->lastError()));
        QCOMPARE(readFile(target), QByteArray("mine\n"));
        QVERIFY(!QFileInfo::exists(path(QStringLiteral("Moorvane/library.json"))));
    }

    // Whatever the umask, the docks and backups are the user's alone.
    void theSupportFolderIsPrivate() {
        const mode_t previous = ::umask(0);
        const auto store = startStore();
        ::umask(previous);
        QVERIFY(store->ownsLibrary());
        const auto mode = [this](const char *relative) {
            struct stat info {};
            ::lstat(QFile::encodeName(path(QString::fromLatin1(relative))).constData(), &info);
            return info.st_mode & 0777;
        };
        QCOMPARE(mode("Moorvane"), 0700U);
        QCOMPARE(mode("Moorvane/backups"), 0700U);
        QCOMPARE(mode("Moorvane/library.json"), 0600U);
        QCOMPARE(mode("Moorvane/library.lock"), 0600U);
    }

    // A save cut short (the process killed between naming its file and putting it in place)
    // leaves that file behind; the next store to hold the lock removes it. Only a name of
    // Moorvane's own making is removed: files a person keeps beside the library, even ones
    // named as another program's unfinished saves would be, stay.
    void unfinishedSavesAreRemovedOnStart_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("removed");
        QTest::newRow("a library save cut short")
            << QStringLiteral("Moorvane/.moorvane-unfinished-library.json.gOIVZY") << true;
        QTest::newRow("a backup cut short")
            << QStringLiteral(
                   "Moorvane/backups/.moorvane-unfinished-dock-2026-12-14T11-45-17Z.plist.Xy12Zq")
            << true;
        QTest::newRow("a person's copy with a suffix of six")
            << QStringLiteral("Moorvane/library.json.Old123") << false;
        QTest::newRow("a person's copy in capitals")
            << QStringLiteral("Moorvane/library.json.BACKUP") << false;
        QTest::newRow("a person's word") << QStringLiteral("Moorvane/library.json.backup") << false;
        QTest::newRow("a person's kept backup")
            << QStringLiteral("Moorvane/backups/dock-2000-01-01T00-00-00Z.plist.Keep01") << false;
        QTest::newRow("a backup") << QStringLiteral(
                                         "Moorvane/backups/dock-2026-12-14T11-45-17Z.plist")
                                  << false;
        QTest::newRow("another file") << QStringLiteral("Moorvane/notes.json.gOIVZY") << false;
    }

    void unfinishedSavesAreRemovedOnStart() {
        QFETCH(QString, name);
        QFETCH(bool, removed);
        QVERIFY(QDir().mkpath(path(QStringLiteral("Moorvane/backups"))));
        writeFile(path(name), "{}");
        // A link under Moorvane's own name is not a file it left, and may point anywhere.
        const QString link = path(QStringLiteral("Moorvane/.moorvane-unfinished-link.json.LINK12"));
        QVERIFY(QFile::link(path(name), link));

        const auto store = startStore();
        QVERIFY(store->ownsLibrary());
        QCOMPARE(QFileInfo::exists(path(name)), !removed);
        QVERIFY(QFileInfo(link).isSymLink());
    }

    // Nothing a person could have made is refused: a library of many docks of 40 applications
    // each, with the long names and paths of real ones, is read whole within the size limit.
    void aLargeLibraryLoads_data() {
        QTest::addColumn<int>("docks");
        QTest::newRow("1,000 docks") << 1'000;
        QTest::newRow("10,000 docks") << 10'000;
    }

    void aLargeLibraryLoads() {
        QFETCH(int, docks);
        QList<DockItem> items;
        for (int t = 0; t < 40; ++t) {
            const QString name = QStringLiteral("Application With A Long Name %1").arg(t);
            items.append(DockItem::application(
                QUuid::createUuid(), QStringLiteral("com.example-developer.application%1").arg(t),
                QStringLiteral("/Applications/Utilities/%1.app").arg(name), name));
        }
        QList<DockProfile> profiles;
        profiles.reserve(docks);
        for (int d = 0; d < docks; ++d) {
            DockProfile profile = dock(QStringLiteral("Dock %1").arg(d), {{folder()}});
            profile.items = items;
            profiles.append(profile);
        }
        const QByteArray encoded = LibraryCodec::encode(
            DockLibrary(profiles, profiles.first().id, std::nullopt, std::nullopt));
        qInfo("%d docks: %.1f MB", docks, double(encoded.size()) / (1024.0 * 1024.0));
        QVERIFY(encoded.size() < LibraryFile::maximumSize);
        const QString file = path(QStringLiteral("Moorvane/library.json"));
        writeFile(file, encoded);

        const LibraryFile::LoadResult loaded = LibraryFile(file).load();
        QVERIFY2(loaded.problem.isEmpty(), qPrintable(loaded.problem));
        QVERIFY(loaded.library);
        QCOMPARE(loaded.library->profiles.size(), docks);
    }

    void anUnreadableLibraryIsNotTouchedByASecondProcess() {
        const auto first = startStore();
        writeFile(path(QStringLiteral("Moorvane/library.json")), "garbage");
        const auto second = startStore();
        QCOMPARE(readFile(path(QStringLiteral("Moorvane/library.json"))), QByteArray("garbage"));
        QCOMPARE(QDir(path(QStringLiteral("Moorvane")))
                     .entryList({QStringLiteral("library.unreadable*")}),
                 QStringList{});
    }
};

MOORVANE_TEST_GUILESS_MAIN(StoreStartupTest)
#include "tst_store_startup.moc"
