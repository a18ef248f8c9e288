// The support folder on a small file system that fills up: a switch that could not be
// recorded is refused before the Dock is touched, and one whose record fails after the Dock
// changed says that the Dock changed, never that the switch failed.

#include "core/automation/DockIntents.h"
#include "core/automation/DockReports.h"
#include "core/store/AtomicFile.h"
#include "core/store/DockBackupWriter.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "support/StoreTestFixture.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <functional>
#include <sched.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// Work is active and on the Dock.
struct Docks {
    DockProfile work = dock(QStringLiteral("Work"), QStringLiteral("FF9F0A"),
                            {app(QStringLiteral("Mail"), QStringLiteral("com.apple.mail")),
                             app(QStringLiteral("Safari"), QStringLiteral("com.apple.Safari"))},
                            {folder(QStringLiteral("/Users/me/Downloads"))});
    DockProfile home = dock(QStringLiteral("Home"), QStringLiteral("30D158"),
                            {app(QStringLiteral("Notes"), QStringLiteral("com.apple.Notes")),
                             app(QStringLiteral("Music"), QStringLiteral("com.apple.Music"))},
                            {folder(QStringLiteral("/Users/me/Documents"))});

    DockLibrary library() const {
        return DockLibrary({work, home}, work.id, work.layoutSignature(), std::nullopt);
    }
};

// A tmpfs of a given size over a folder while it lives, mounted in a mount namespace of this
// thread's own so that nothing outside the test sees it. Needs root (the suite runs as root
// in namespaces of its own); elsewhere isMounted() is false and the test is skipped.
class SmallFileSystem {
public:
    SmallFileSystem(const QString &folder, qint64 bytes)
        : m_folder(folder) {
        const QByteArray options = "size=" + QByteArray::number(bytes) + ",mode=0700";
        m_mounted = ::unshare(CLONE_NEWNS) == 0 &&
                    ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                    ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs",
                            MS_NOSUID | MS_NODEV, options.constData()) == 0;
    }
    ~SmallFileSystem() {
        if (m_mounted) {
            ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
        }
    }
    SmallFileSystem(const SmallFileSystem &) = delete;
    SmallFileSystem &operator=(const SmallFileSystem &) = delete;

    bool isMounted() const { return m_mounted; }

    qint64 freeBytes() const {
        struct statvfs stats {};
        if (::statvfs(QFile::encodeName(m_folder).constData(), &stats) != 0) {
            return -1;
        }
        return static_cast<qint64>(stats.f_bavail) * static_cast<qint64>(stats.f_frsize);
    }

    // Takes all the free space but `left` bytes (rounded up to whole pages), as other files
    // of the person's would.
    bool fillLeaving(qint64 left) {
        const qint64 page = 4096;
        const qint64 kept = (left + page - 1) / page * page;
        QFile filler(m_folder + QStringLiteral("/filler"));
        if (!filler.open(QIODevice::Append)) {
            return false;
        }
        const QByteArray chunk(static_cast<qsizetype>(page), '\0');
        while (freeBytes() > kept) {
            if (filler.write(chunk) != chunk.size() || !filler.flush()) {
                return false;
            }
        }
        return freeBytes() == kept;
    }
    bool empty() { return QFile::remove(m_folder + QStringLiteral("/filler")); }

private:
    QString m_folder;
    bool m_mounted = false;
};

constexpr qint64 fileSystemSize = 1024 * 1024;

using Request = std::function<SwitchRequest(const Docks &)>;

} // namespace

Q_DECLARE_METATYPE(Request)

class FullDiskTest : public QObject, private StoreTestFixture<Docks> {
    Q_OBJECT

private Q_SLOTS:
    void init() { setUpRig(); }
    void cleanup() { tearDownRig(); }

    // Room for the backup but not for the library: the switch is refused with the system's
    // reason before anything is written, the Dock, the backups and the library included.
    void aSwitchThatCouldNotBeRecordedTouchesNothing_data() {
        QTest::addColumn<Request>("request");
        QTest::newRow("use") << Request([](const Docks &docks) {
            return SwitchRequest::toDock(docks.home.id, SwitchRequest::Source::automation);
        });
        QTest::newRow("from a shortcut") << Request([](const Docks &docks) {
            return SwitchRequest::toDock(docks.home.id, SwitchRequest::Source::shortcut);
        });
        QTest::newRow("focus") << Request([](const Docks &docks) {
            return SwitchRequest::focus(docks.home.id, SwitchRequest::Source::automation);
        });
        QTest::newRow("restore latest") << Request([](const Docks &) {
            return SwitchRequest::restore(QStringLiteral("latest"),
                                          SwitchRequest::Source::automation);
        });
    }

    void aSwitchThatCouldNotBeRecordedTouchesNothing() {
        QFETCH(Request, request);
        SmallFileSystem disk(m_rig->base.path(), fileSystemSize);
        if (!disk.isMounted()) {
            QSKIP("a small file system needs root in a mount namespace of the test's own");
        }
        startStandard();
        // A backup for the restore to put back.
        QVERIFY(store().writeDockBackup().ok());
        const QStringList backups = m_rig->backups();
        const QString dockBefore = m_rig->dockSignature();
        const QByteArray libraryBefore = readFile(m_rig->libraryPath());
        const qint64 backupSize = DockBackupWriter::contents(m_rig->target.snapshot()).size();
        QVERIFY(disk.fillLeaving(backupSize));

        const SwitchOutcome outcome = m_rig->run(request(m_docks));

        QCOMPARE(outcome.kind(), SwitchOutcome::Kind::failed);
        QVERIFY2(outcome.reason().contains(QStringLiteral("No space left on device")),
                 qPrintable(outcome.reason()));
        QVERIFY2(outcome.reason().contains(m_rig->path(QStringLiteral("Moorvane"))),
                 qPrintable(outcome.reason()));
        QVERIFY2(outcome.reason().endsWith(QStringLiteral("Nothing was changed.")),
                 qPrintable(outcome.reason()));
        QVERIFY(!m_rig->dockWasWritten());
        QCOMPARE(m_rig->dockSignature(), dockBefore);
        QCOMPARE(m_rig->backups(), backups);
        QCOMPARE(readFile(m_rig->libraryPath()), libraryBefore);
        QCOMPARE(store().library().activeProfileID, m_docks.work.id);
        // Nothing left behind by the check itself.
        QCOMPARE(QDir(m_rig->path(QStringLiteral("Moorvane")))
                     .entryList({AtomicFile::unfinishedPrefix + QLatin1Char('*')},
                                QDir::Files | QDir::Hidden),
                 QStringList{});
    }

    // The disk fills while the Dock restarts: the switch happened and is said as such, with
    // the file and the system's reason; the next start names no dock the Dock does not show.
    void aRecordThatFailsAfterTheDockChangedSaysTheDockChanged_data() {
        QTest::addColumn<Request>("request");
        QTest::addColumn<QString>("shown");
        QTest::newRow("use") << Request([](const Docks &docks) {
            return SwitchRequest::toDock(docks.home.id, SwitchRequest::Source::automation);
        }) << QStringLiteral("\u201CHome\u201D");
        QTest::newRow("restore latest") << Request([](const Docks &) {
            return SwitchRequest::restore(QStringLiteral("latest"),
                                          SwitchRequest::Source::automation);
        }) << QStringLiteral("\u201CHome\u201D");
    }

    void aRecordThatFailsAfterTheDockChangedSaysTheDockChanged() {
        QFETCH(Request, request);
        QFETCH(QString, shown);
        SmallFileSystem disk(m_rig->base.path(), fileSystemSize);
        if (!disk.isMounted()) {
            QSKIP("a small file system needs root in a mount namespace of the test's own");
        }
        startStandard();
        // A backup of Home for the restore to put back.
        m_rig->showOnDock(m_docks.home.items, *m_docks.home.otherItems);
        QVERIFY(store().writeDockBackup().ok());
        m_rig->showOnDock(m_docks.work.items, *m_docks.work.otherItems);
        const QByteArray libraryBefore = readFile(m_rig->libraryPath());
        bool filled = false;
        m_rig->processes.setWhileRunning([&disk, &filled] { filled = disk.fillLeaving(0); });

        const SwitchOutcome outcome = m_rig->run(request(m_docks));

        QVERIFY(filled);
        QCOMPARE(m_rig->dockSignature(), m_docks.home.layoutSignature());
        QCOMPARE(outcome.kind(), SwitchOutcome::Kind::unrecorded);
        const QString expected =
            QStringLiteral("The Dock now shows %1, but Moorvane could not save your docks. "
                           "\u201C%2\u201D could not be written: No space left on device. Until "
                           "your docks can be saved, Moorvane will not remember this switch.")
                .arg(shown, m_rig->libraryPath());
        QCOMPARE(outcome.message(), expected);
        QCOMPARE(store().lastError(), expected);
        QCOMPARE(readFile(m_rig->libraryPath()), libraryBefore);

        // The next start, with room again: the library still names Work, but nothing says
        // that the Dock shows it.
        QVERIFY(disk.empty());
        m_rig->reporting.reset();
        m_rig->switcher.reset();
        m_rig->draft.reset();
        m_rig->store.reset();
        const std::unique_ptr<DockLibraryStore> next = m_rig->startAnother();
        const DockLibrary &library = next->library();
        QCOMPARE(library.activeProfileID, m_docks.work.id);
        QVERIFY(!next->isProfileOnDock(m_docks.work.id));
        QCOMPARE(DockIntents::currentDockName(library, next->liveSignature()), QString());
        QCOMPARE(DockReports::liveDockName(library, next->liveSignature()), QStringLiteral("Home"));
        QCOMPARE(DockReports::status(library, next->liveSignature(), m_rig->workspace)
                     .value(DockReports::onDockKey)
                     .toBool(),
                 false);
    }
};

MOORVANE_TEST_GUILESS_MAIN(FullDiskTest)
#include "tst_full_disk.moc"
