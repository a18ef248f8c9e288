// Showing a file in the desktop's file manager: the file manager interface on the session bus
// when a file manager answers there, its folder opened otherwise.

#include "platform/linux/desktop/FreedesktopFileViewer.h"
#include "support/PrivateSessionBus.h"
#include "support/TestRegistry.h"

#include <QDBusConnection>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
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
    // Both lists grow by one entry per ShowItems call. One reveal must therefore add one URI list
    // and one startup id.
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
    // Registering a handler for the file scheme sends every QDesktopServices::openUrl of a local
    // file to open() instead of the desktop. The destructor removes it again, so each test gets
    // its own opener.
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
    void onlyAnExistingFolderIsOpened_data();
    void onlyAnExistingFolderIsOpened();

private:
    PrivateSessionBus m_bus;
    QString m_address;
    QTemporaryDir m_files;
};

void TestFreedesktopFileViewer::initTestCase() {
    // An empty address means dbus-daemon could not be started; the bus tests then skip.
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
    // The object and the name are taken from the viewer's own objectPath and service, so the fake
    // sits exactly where the viewer calls.
    QVERIFY(manager.registerObject(FreedesktopFileViewer::objectPath, &files,
                                   QDBusConnection::ExportAllSlots));
    QVERIFY(manager.registerService(FreedesktopFileViewer::service));

    FolderOpener opener;
    FreedesktopFileViewer viewer(QDBusConnection::connectToBus(m_address, QStringLiteral("app")));
    // The file is never created. Its spaces and ampersand check the escaping, and the viewer is
    // expected to pass the path on without looking at the disk.
    const QString path = m_files.filePath(QStringLiteral("a file with spaces & more.txt"));
    viewer.revealFile(path);
    QTRY_COMPARE(files.shown.size(), 1);
    // A URI as the interface takes it: spaces and the like escaped.
    QCOMPARE(files.shown.first(),
             QStringList{QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)});
    // Turning the URI back into a local path must give the exact original path, ampersand
    // included.
    QCOMPARE(QUrl(files.shown.first().first()).toLocalFile(), path);
    // After 50 ms the opener must still be empty: once a file manager has answered, no folder is
    // opened as well.
    QTest::qWait(50);
    QVERIFY(opener.opened.isEmpty());

    // Giving up the name and the object and closing both named connections leaves a bus with no
    // file manager for the tests that follow.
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
    // The bus is up, but nothing owns the file manager name, so the call fails and the viewer
    // falls back.
    FreedesktopFileViewer viewer(QDBusConnection::connectToBus(m_address, QStringLiteral("lone")));
    // Neither Reports nor q3.pdf exists. The walk up from Reports ends at the temporary folder,
    // which is the folder expected below.
    viewer.revealFile(m_files.filePath(QStringLiteral("Reports/q3.pdf")));
    QTRY_COMPARE(opener.opened.size(), 1);
    // The folder asked about is gone: the nearest one still there opens.
    QCOMPARE(opener.opened.first(), QUrl::fromLocalFile(m_files.path()));
    QDBusConnection::disconnectFromBus(QStringLiteral("lone"));
}

void TestFreedesktopFileViewer::withoutBusTheFolderOpens() {
    FolderOpener opener;
    // The socket path does not exist, so the connection fails. The QCOMPARE that follows is not a
    // QTRY, so the folder must be opened before revealFile returns.
    FreedesktopFileViewer viewer(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/moorvane-bus"), QStringLiteral("nowhere")));
    viewer.revealFile(m_files.filePath(QStringLiteral("notes.txt")));
    QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(m_files.path())});
}

// A stored path passes through whatever is on disk now: only a folder is ever handed to the
// desktop, which would run a desktop entry or a program given in its place.
void TestFreedesktopFileViewer::onlyAnExistingFolderIsOpened_data() {
    // Each file gets desktop-entry text and the owner's execute bit, so it would run if the
    // desktop were handed it.
    QTest::addColumn<QStringList>("files"); // made as files, executable; the rest are folders
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("revealed");
    QTest::addColumn<QString>("opened");
    // evil.desktop is a file, so the walk up from evil.desktop/inner passes over it. The empty
    // opened column stands for the base folder itself.
    QTest::newRow("inside a desktop entry")
        << QStringList{QStringLiteral("evil.desktop")} << QStringList{}
        << QStringLiteral("evil.desktop/inner") << QString();
    // Tools/run is an executable file with Tools as its parent. Revealing Tools/run/x/y is
    // expected to open Tools, skipping the file and the two missing levels under it.
    QTest::newRow("inside a program")
        << QStringList{QStringLiteral("Tools/run")} << QStringList{QStringLiteral("Tools")}
        << QStringLiteral("Tools/run/x/y") << QStringLiteral("Tools");
    QTest::newRow("a folder gone, and the one above")
        << QStringList{} << QStringList{QStringLiteral("Work")}
        << QStringLiteral("Work/Old/Reports/q3.pdf") << QStringLiteral("Work");
    QTest::newRow("a file in its folder")
        << QStringList{QStringLiteral("Work/q3.pdf")} << QStringList{QStringLiteral("Work")}
        << QStringLiteral("Work/q3.pdf") << QStringLiteral("Work");
    // A real folder whose name ends in .desktop is still a folder, so it is opened itself.
    QTest::newRow("a folder named as an entry")
        << QStringList{} << QStringList{QStringLiteral("Launchers.desktop")}
        << QStringLiteral("Launchers.desktop/a") << QStringLiteral("Launchers.desktop");
}

void TestFreedesktopFileViewer::onlyAnExistingFolderIsOpened() {
    QFETCH(QStringList, files);
    QFETCH(QStringList, folders);
    QFETCH(QString, revealed);
    QFETCH(QString, opened);
    // A fresh folder per row keeps one row's files out of the next row's walk.
    QTemporaryDir base;
    QVERIFY(base.isValid());
    // Folders are made before files because QFile::open does not create missing parent folders,
    // and Tools/run needs Tools.
    for (const QString &folder : folders) {
        QVERIFY(QDir(base.path()).mkpath(folder));
    }
    for (const QString &name : files) {
        QFile file(base.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nExec=false\n");
        QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    }
    FolderOpener opener;
    FreedesktopFileViewer viewer(QDBusConnection::connectToBus(
        QStringLiteral("unix:path=/nonexistent/moorvane-bus"), QStringLiteral("nowhere")));
    viewer.revealFile(base.filePath(revealed));
    // An empty opened column means the base folder itself, as in the desktop-entry row.
    const QString expected = opened.isEmpty() ? base.path() : base.filePath(opened);
    QCOMPARE(opener.opened, QList<QUrl>{QUrl::fromLocalFile(expected)});
    // The named connection is closed so it does not linger into the next row, which uses the same
    // name.
    QDBusConnection::disconnectFromBus(QStringLiteral("nowhere"));
}

MOORVANE_TEST_MAIN(TestFreedesktopFileViewer)
#include "tst_freedesktop_file_viewer.moc"
