// Showing a file in the desktop's file manager over D-Bus, on a bus of the test's own, and
// opening its folder instead where no file manager answers.

#include "platform/linux/desktop/FreedesktopFileManager.h"
#include "support/PrivateSessionBus.h"

#include <QDBusConnection>
#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using moorvane::FreedesktopFileManager;
using moorvane::testing::PrivateSessionBus;

namespace {

// Answers as a file manager does, and remembers what it was asked to show.
class FileManagerService final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startupId) {
        Q_UNUSED(startupId)
        shown.append(uris);
    }
};

} // namespace

class TestFreedesktopFileManager : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        // An empty address means no bus could be started; the first test then skips and the second
        // leaves out its bus pass.
        m_address = m_bus.start();
        QVERIFY(m_folder.isValid());
        // Only the folder is made, never library.json, and the space in its name lets the test
        // check that the URI sent is percent-encoded.
        QVERIFY(QDir(m_folder.path()).mkpath(QStringLiteral("My Docks")));
    }

    void theFileManagerSelectsTheItem() {
        if (m_address.isEmpty()) {
            QSKIP("Needs dbus-daemon for a bus.");
        }
        // The service and the caller use differently named connections, so they are separate peers
        // on the bus and the call really travels through the daemon.
        QDBusConnection desktop = QDBusConnection::connectToBus(m_address, QStringLiteral("fm"));
        FileManagerService service;
        QVERIFY(desktop.registerObject(QStringLiteral("/org/freedesktop/FileManager1"), &service,
                                       QDBusConnection::ExportAllSlots));
        // Owning the well-known name is what makes a file manager answer. The name is given up
        // again at the end so the next test finds none on the bus.
        QVERIFY(desktop.registerService(QStringLiteral("org.freedesktop.FileManager1")));

        QList<QUrl> opened;
        FreedesktopFileManager files(QDBusConnection::connectToBus(m_address, QStringLiteral("a")),
                                     [&opened](const QUrl &folder) { opened.append(folder); });
        const QString library = m_folder.filePath(QStringLiteral("My Docks/library.json"));
        files.showItem(library);
        // QTRY_COMPARE runs the event loop while it polls, because the D-Bus call reaches the
        // service asynchronously.
        QTRY_COMPARE(service.shown.size(), 1);
        QCOMPARE(service.shown.first(),
                 QStringList{QUrl::fromLocalFile(library).toString(QUrl::FullyEncoded)});
        QVERIFY(service.shown.first().first().contains(QStringLiteral("My%20Docks")));
        // The short wait gives a fallback that fires late the chance to land in opened before the
        // check that nothing was opened.
        QTest::qWait(20);
        QVERIFY(opened.isEmpty());
        desktop.unregisterService(QStringLiteral("org.freedesktop.FileManager1"));
    }

    void withoutAFileManagerTheFolderOpens_data() {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("folder");
        // A file is expected to open its folder and a folder to open itself. library.json does not
        // exist, so its folder is found from the path alone.
        QTest::newRow("a file") << QStringLiteral("My Docks/library.json")
                                << QStringLiteral("My Docks");
        QTest::newRow("a folder") << QStringLiteral("My Docks") << QStringLiteral("My Docks");
    }

    void withoutAFileManagerTheFolderOpens() {
        QFETCH(QString, item);
        QFETCH(QString, folder);
        const QUrl expected = QUrl::fromLocalFile(m_folder.filePath(folder));
        // Each row runs twice: once on the private bus where no service owns the name, and once
        // over a connection that was never made. Both must end in exactly one folder being opened.
        // The bus pass is left out when no bus was started.
        for (const bool withBus : {true, false}) {
            if (withBus && m_address.isEmpty()) {
                continue;
            }
            QList<QUrl> opened;
            FreedesktopFileManager files(
                withBus ? QDBusConnection::connectToBus(m_address, QStringLiteral("b"))
                        : QDBusConnection(QStringLiteral("no bus")),
                [&opened](const QUrl &shown) { opened.append(shown); });
            files.showItem(m_folder.filePath(item));
            QTRY_COMPARE(opened, QList<QUrl>{expected});
        }
    }

private:
    PrivateSessionBus m_bus;
    QString m_address;
    QTemporaryDir m_folder;
};

QTEST_GUILESS_MAIN(TestFreedesktopFileManager)
#include "tst_freedesktop_file_manager.moc"
