// Showing a file in the desktop's file manager: the file manager interface on the session bus
// when a file manager answers there, its folder opened otherwise.

#include "platform/linux/desktop/FreedesktopFileViewer.h"
#include "support/PrivateSessionBus.h"
#include "support/TestRegistry.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

using moorvane::FreedesktopFileViewer;
using moorvane::testing::PrivateSessionBus;

namespace {

// What a file manager offers on the bus; it answers ShowItems, or refuses it when told to.
class FakeFileManager final : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.FileManager1")

public:
    QList<QStringList> shown;
    QStringList startupIds;

public Q_SLOTS:
    void ShowItems(const QStringList &uris, const QString &startupId) {
        shown.append(uris);
        startupIds.append(startupId);
    }
};

// Takes the folders the desktop is asked to open, in place of the desktop.
class FolderOpener final : public QObject {
    Q_OBJECT

public:
    FolderOpener() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~FolderOpener() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> opened;

public Q_SLOTS:
    void open(const QUrl &url) { opened.append(url); }
};

} // namespace

class TestFreedesktopFileViewer : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fileManagerShowsTheFileSelected();
    void withoutFileManagerTheFolderOpens();
    void withoutBusTheFolderOpens();

private:
    PrivateSessionBus m_bus;
    QString m_address;
    QTemporaryDir m_files;
};

void TestFreedesktopFileViewer::initTestCase() {
    m_address = m_bus.start();
    QVERIFY(m_files.isValid());
}

void TestFreedesktopFileViewer::fileManagerShowsTheFileSelected() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    QDBusConnection manager =
        QDBusConnection::connectToBus(m_address, QStringLiteral("file-manager"));
    FakeFileManager files;
    QVERIFY(manager.registerObject(FreedesktopFileViewer::objectPath, &files,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(manager.registerService(FreedesktopFileViewer::service));

    FolderOpener opener;
    FreedesktopFileViewer viewer(QDBusConnection::connectToBus(m_address, QStringLiteral("app")));
    const QString path = m_files.filePath(QStringLiteral("a file with spaces & more.txt"));
    viewer.revealFile(path);
    QTRY_COMPARE(files.shown.size(), 1);
    // A URI as the interface takes it: spaces and the like escaped.
    QCOMPARE(files.shown.first(),
             QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)});
    QCOMPARE(QUrl(files.shown.first().first()).toLocalFile(), path);
    QTest::qWait(50);
    QVERIFY(opener.opened.isEmpty());

    manager.unregisterService(FreedesktopFileViewer::service);
    manager.unregisterObject(FreedesktopFileViewer::objectPath);
    QDBusConnection::disconnectFromBus(QStringLiteral("file-manager"));
    QDBusConnection::disconnectFromBus(QStringLiteral("app"));
}

void TestFreedesktopFileViewer::withoutFileManagerTheFolderOpens() {
    if (m_address.isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus.");
    }
    FolderOpener opener;
    FreedesktopFileViewer viewer(QDBusConnection::connectToBus(m_address, QStringLiteral("lone")));
    viewer.revealFile(m_files.filePath(QStringLiteral("Reports/q3.pdf")));
    QTRY_COMPARE(opener.opened.size(), 1);
    QCOMPARE(opener.opened.first(),
             QUrl::fromLocalFile(m_files.filePath(QStringLiteral("Reports"))));
    QDBusConnection::disconnectFromBus(QStringLiteral("lone"));
}

void TestFreedesktopFileViewer::withoutBusTheFolderOpens() {
    FolderOpener opener;
    FreedesktopFileViewer viewer(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/moorvane-bus"), QStringLiteral("nowhere")));
    viewer.revealFile(m_files.filePath(QStringLiteral("notes.txt")));
    QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(m_files.path())});
}

MOORVANE_TEST_MAIN(TestFreedesktopFileViewer)
#include "tst_freedesktop_file_viewer.moc"
