// The check after a restart against the real stand-in Dock: `killall Dock` ends it, its
// supervisor starts it again as macOS starts the Dock, and Moorvane sees the new process.

#include "core/dock/DockApplicator.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/switching/LostTiles.h"
#include "platform/linux/system/LinuxBundleInspector.h"
#include "platform/linux/system/LinuxProcessRunner.h"
#include "platform/linux/system/LinuxWorkspace.h"
#include "platform/linux/system/PlistFileDockPreferenceDomain.h"
#include "support/TestRegistry.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <optional>

using namespace moorvane;

namespace {

const QString fixtures = QStringLiteral(MOORVANE_TEST_FIXTURES "/stand-in-dock/");
const QString dockProgram = QStringLiteral(MOORVANE_TOOLS_DIR "/Dock");
const QString supervisor = QStringLiteral(MOORVANE_SOURCE_DIR "/tools/dock/dock-supervisor.sh");

} // namespace

class DockReturnTest : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_folder;
    QString m_preferences;
    QProcess m_dock;
    LinuxWorkspace m_workspace{QStringList{}};
    LinuxBundleInspector m_bundles;
    LinuxProcessRunner m_processes;

    // Starts the program (the Dock, or its supervisor) on the test's preferences and waits
    // for the Dock's first line.
    void start(const QString &program, const QStringList &arguments) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MOORVANE_DOCK_PLIST"), m_preferences);
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_dock.setProcessEnvironment(environment);
        m_dock.start(program, arguments);
        QVERIFY(m_dock.waitForStarted());
        QVERIFY(nextLine().startsWith(QStringLiteral("Dock at ")));
    }

    // Makes the last write take effect, running the event loop until the target has said how
    // it ended, as the application's own loop would.
    static DockTarget::EffectResult takeEffect(PreferenceFileDockTarget &target) {
        QObject context;
        std::optional<DockTarget::EffectResult> ended;
        target.takeEffect(&context,
                          [&ended](const DockTarget::EffectResult &result) { ended = result; });
        const QDeadlineTimer deadline(20000);
        while (!ended && !deadline.hasExpired()) {
            QTest::qWait(20);
        }
        return ended.value_or(DockTarget::EffectResult{QStringLiteral("never ended"), {}, false});
    }

    QString nextLine() {
        QElapsedTimer waited;
        waited.start();
        while (!m_dock.canReadLine() && waited.elapsed() < 10000) {
            m_dock.waitForReadyRead(200);
        }
        return QString::fromUtf8(m_dock.readLine()).trimmed();
    }

private Q_SLOTS:
    void init() {
        QVERIFY(m_folder.isValid());
        m_preferences = m_folder.filePath(QStringLiteral("com.apple.dock.plist"));
        QFile::remove(m_preferences);
        QVERIFY(QFile::copy(fixtures + QStringLiteral("every-tile.plist"), m_preferences));
        QFile::setPermissions(m_preferences, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    void cleanup() {
        if (m_dock.state() != QProcess::NotRunning) {
            m_dock.terminate();
            m_dock.waitForFinished(5000);
        }
    }

    // The Dock ends and its supervisor starts a new one: it is seen, read again, and it
    // kept every tile, so nothing is said.
    void aRestartedDockIsSeenAndKeepsItsTiles() {
        start(QStringLiteral("bash"), {supervisor, dockProgram});
        PlistFileDockPreferenceDomain domain(m_preferences);
        DockApplicator applicator(domain, m_bundles, m_workspace, m_processes);
        PreferenceFileDockTarget target(applicator);
        const QList<qint64> before = m_workspace.dockProcessIds();
        QVERIFY(!before.isEmpty());
        const QList<DockItem> items = target.readItems();
        const QList<DockOtherItem> others = target.readOthers();

        const DockTarget::EffectResult outcome = takeEffect(target);

        QVERIFY(!outcome.error);
        QVERIFY(outcome.readable);
        QCOMPARE(outcome.notice, QString());
        QCOMPARE(LostTiles::titles(items, others, target.readItems(), target.readOthers()),
                 QStringList{});
        const QList<qint64> after = m_workspace.dockProcessIds();
        QVERIFY(std::any_of(after.cbegin(), after.cend(),
                            [&](qint64 pid) { return !before.contains(pid); }));
        QVERIFY(nextLine().startsWith(QStringLiteral("Dock at left")));
    }

    // A Dock that nobody starts again is said, after the bound.
    void aDockThatDoesNotComeBackIsSaid() {
        start(dockProgram, {});
        PlistFileDockPreferenceDomain domain(m_preferences);
        DockApplicator applicator(domain, m_bundles, m_workspace, m_processes);
        PreferenceFileDockTarget target(applicator);

        const DockTarget::EffectResult outcome = takeEffect(target);

        QVERIFY(!outcome.error);
        QVERIFY(!outcome.readable);
        QCOMPARE(outcome.notice, PreferenceFileDockTarget::noReturnNotice());
        QTRY_COMPARE(m_dock.state(), QProcess::NotRunning);
    }
};

MOORVANE_TEST_GUILESS_MAIN(DockReturnTest)
#include "tst_dock_return.moc"
