// `cmake --install` into a prefix of the test's own: both programs side by side, the files a
// desktop reads (each valid by the desktop's own checker), and the bus service file, which
// must start the installed application when the first automation call arrives.

#include "AutomationProxy.h"
#include "bus/AutomationBus.h"
#include "support/FileContents.h"
#include "support/PrivateSessionBus.h"
#include "support/TestRegistry.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <csignal>

using namespace moorvane;
using moorvane::testing::readFile;

namespace {

// Every installed path below is built from this id, so the launcher, software description, icon
// and bus service file names all follow it; the bus name inside the service file is checked
// against AutomationBus instead.
const QString appId = QStringLiteral("app.moorvane.Moorvane");

// The value of a key in a desktop-style file with one group, as written.
QString keyValue(const QByteArray &contents, const QByteArray &key) {
    // Scans the lines in order and returns the first whose start is the key followed by '=', so
    // "Exec" never matches a line such as "ExecStart=…"; group headers are not looked at, which is
    // why the file must hold one group.
    for (const QByteArray &line : contents.split('\n')) {
        if (line.startsWith(key + '=')) {
            // The value is everything after the '=', trimmed: for the line "Exec=moorvane " and
            // the key "Exec", mid(5) gives "moorvane".
            return QString::fromUtf8(line.mid(key.size() + 1).trimmed());
        }
    }
    // An absent key gives an empty string, so the comparisons below fail with a readable
    // difference instead of stopping.
    return {};
}

} // namespace

// QtTest runs the slots in the order declared: the install in initTestCase comes first, and every
// later slot reads the one prefix it filled.
class InstallationTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void filesLand_data();
    void filesLand();
    void desktopCheckersAccept_data();
    void desktopCheckersAccept();
    void launcherStartsTheCommandLine();
    void iconIsScalable();
    void busServiceNamesInstalledApplication();
    void firstAutomationCallStartsMoorvane();

private:
    QString installed(const QString &relative) const { return m_prefix.filePath(relative); }

    // The temporary prefix lives as long as the test object, so the installed tree is removed when
    // the run ends.
    QTemporaryDir m_prefix;
};

// If the install fails here, QtTest skips every other slot, since they all read files it should
// have put in place.
void InstallationTest::initTestCase() {
    QVERIFY(m_prefix.isValid());
    QProcess install;
    // Merged channels, so a failing install puts cmake's output and errors together into the
    // failure message.
    install.setProcessChannelMode(QProcess::MergedChannels);
    // Installs an existing build tree into the prefix; `cmake --install` builds nothing, so both
    // programs must already be built in MOORVANE_BUILD_DIR.
    install.start(QStringLiteral(MOORVANE_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(MOORVANE_BUILD_DIR),
                   QStringLiteral("--prefix"), m_prefix.path()});
    QVERIFY(install.waitForFinished(60000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
}

void InstallationTest::filesLand_data() {
    QTest::addColumn<QString>("path");
    // The second column says whether the file must carry the execute permission: true for the two
    // programs, false for the data files.
    QTest::addColumn<bool>("program");

    QTest::newRow("command line") << "bin/moorvane" << true;
    // `moorvane` with no command becomes the application installed beside it.
    QTest::newRow("application") << "bin/moorvane-app" << true;
    QTest::newRow("launcher") << QStringLiteral("share/applications/") + appId +
                                     QStringLiteral(".desktop")
                              << false;
    QTest::newRow("software description")
        << QStringLiteral("share/metainfo/") + appId + QStringLiteral(".metainfo.xml") << false;
    QTest::newRow("icon") << QStringLiteral("share/icons/hicolor/scalable/apps/") + appId +
                                 QStringLiteral(".svg")
                          << false;
    QTest::newRow("bus service") << QStringLiteral("share/dbus-1/services/") + appId +
                                        QStringLiteral(".service")
                                 << false;
}

void InstallationTest::filesLand() {
    QFETCH(QString, path);
    QFETCH(bool, program);
    const QFileInfo info(installed(path));
    QVERIFY2(info.isFile(), qPrintable(info.filePath()));
    // Comparing, not only checking, catches both ways: a program that cannot be run and a data
    // file marked executable.
    QCOMPARE(info.isExecutable(), program);
    // A nonzero size rules out an empty file installed under the right name.
    QVERIFY(info.size() > 0);
}

void InstallationTest::desktopCheckersAccept_data() {
    QTest::addColumn<QString>("checker");
    QTest::addColumn<QStringList>("arguments");

    // "--no-net" keeps appstreamcli off the network, so the check gives the same answer offline.
    QTest::newRow("software description")
        << "appstreamcli"
        << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                       installed(QStringLiteral("share/metainfo/") + appId +
                                 QStringLiteral(".metainfo.xml"))};
    QTest::newRow("launcher") << "desktop-file-validate"
                              << QStringList{installed(QStringLiteral("share/applications/") +
                                                       appId + QStringLiteral(".desktop"))};
}

void InstallationTest::desktopCheckersAccept() {
    QFETCH(QString, checker);
    QFETCH(QStringList, arguments);
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The checkers are looked up on PATH; one that is not installed never starts, waitForFinished
    // then returns false, and the message names the checker.
    process.start(checker, arguments);
    QVERIFY2(process.waitForFinished(60000), qPrintable(checker + QStringLiteral(" runs")));
    const QByteArray said = process.readAll();
    // A normal exit and exit code 0 are both required, so a crashed checker fails too; the
    // checker's own words become the failure message.
    QVERIFY2(process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0,
             said.constData());
}

void InstallationTest::launcherStartsTheCommandLine() {
    const QByteArray entry = readFile(
        installed(QStringLiteral("share/applications/") + appId + QStringLiteral(".desktop")));
    // The launcher runs the bare command name, found on PATH, which is the command-line program;
    // "Icon" names the icon by the same id as the installed svg, and "Categories" must match
    // exactly, trailing semicolon included.
    QCOMPARE(keyValue(entry, "Exec"), QStringLiteral("moorvane"));
    QCOMPARE(keyValue(entry, "Icon"), appId);
    QCOMPARE(keyValue(entry, "Categories"), QStringLiteral("Utility;"));
}

void InstallationTest::iconIsScalable() {
    QXmlStreamReader svg(readFile(installed(QStringLiteral("share/icons/hicolor/scalable/apps/") +
                                            appId + QStringLiteral(".svg"))));
    // The first start element must be the root svg and carry a viewBox, the attribute that lets it
    // be drawn at any size.
    QVERIFY(svg.readNextStartElement());
    QCOMPARE(svg.name(), QStringLiteral("svg"));
    QVERIFY(svg.attributes().hasAttribute(QStringLiteral("viewBox")));
    // Reading to the end makes the parser meet every element, so malformed XML anywhere in the
    // file, not only at the top, shows up in hasError.
    while (!svg.atEnd()) {
        svg.readNext();
    }
    QVERIFY2(!svg.hasError(), qPrintable(svg.errorString()));
}

void InstallationTest::busServiceNamesInstalledApplication() {
    const QByteArray service = readFile(
        installed(QStringLiteral("share/dbus-1/services/") + appId + QStringLiteral(".service")));
    // The group header must be the very first line, newline included.
    QVERIFY(service.startsWith("[D-BUS Service]\n"));
    // The Name must equal the name the automation interface is called on, so the bus matches a
    // call for that name to this file.
    QCOMPARE(keyValue(service, "Name"), AutomationBus::serviceName);
    // Started by the bus for an automation call: in the tray, without a window.
    QCOMPARE(keyValue(service, "Exec"),
             installed(QStringLiteral("bin/moorvane-app")) + QStringLiteral(" --background"));
}

void InstallationTest::firstAutomationCallStartsMoorvane() {
    // A session bus that finds services where a desktop would: under the data folders, here
    // the installed prefix's. The application it starts inherits the bus's environment, so it
    // works in folders of the test's own.
    QTemporaryDir home;
    // The variables are set before the daemon starts, so it and the application it launches
    // inherit them; XDG_DATA_DIRS holds only the prefix's share folder, so the service file the
    // bus finds is the installed one.
    QVERIFY(home.isValid());
    qputenv("XDG_DATA_DIRS", QFile::encodeName(installed(QStringLiteral("share"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral("config"))));
    qputenv("MOORVANE_DOCK_PLIST", QFile::encodeName(home.filePath(QStringLiteral("dock.plist"))));
    qputenv("MOORVANE_APPLICATION_DIRS", QFile::encodeName(home.filePath(QStringLiteral("apps"))));
    qputenv("MOORVANE_DISPLAYS_FILE",
            QFile::encodeName(home.filePath(QStringLiteral("displays.json"))));
    // With both display variables gone, the started application has no display to open.
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    testing::PrivateSessionBus daemon;
    // An empty result from start means the private bus did not come up; the test then skips
    // instead of failing.
    if (daemon.start().isEmpty()) {
        QSKIP("Needs dbus-daemon for a session bus of the test's own.");
    }
    QDBusConnection bus = QDBusConnection::connectToBus(daemon.address(), QStringLiteral("test"));
    QVERIFY(bus.isConnected());
    // The name has no owner yet, so a reply below can only come from an application the bus
    // started for that call.
    QVERIFY(!bus.interface()->isServiceRegistered(AutomationBus::serviceName));
    // The bus lists the name as activatable only when it has found the installed service file
    // under the data folders.
    QVERIFY(
        bus.interface()->activatableServiceNames().value().contains(AutomationBus::serviceName));

    QDBusMessage currentDock = QDBusMessage::createMethodCall(
        AutomationBus::serviceName, AutomationBus::objectPath,
        QString::fromLatin1(AutomationProxy::staticInterfaceName()), QStringLiteral("CurrentDock"));
    // Blocks for up to a minute, which covers the bus starting the application and that
    // application's first start.
    const QDBusMessage reply = bus.call(currentDock, QDBus::Block, 60000);
    // Read right after the reply, while the started application still owns the name; a failed
    // lookup gives 0.
    const uint started = bus.interface()->servicePid(AutomationBus::serviceName).value();
    // Whatever happens below, the application the bus started does not outlive the test.
    const auto stop = qScopeGuard([&bus, started] {
        // The process is signalled only while the same pid still owns the name, so a process that
        // has already quit, or another that later got its number, is left alone.
        if (started != 0 &&
            bus.interface()->servicePid(AutomationBus::serviceName).value() == started) {
            ::kill(static_cast<pid_t>(started), SIGTERM);
        }
    });
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
    // The first start builds the library from the live Dock, whose dock it then names.
    QCOMPARE(reply.arguments().size(), 1);
    QVERIFY(started != 0);
    // /proc/PID/exe resolves to the file the process runs; matching the installed path shows the
    // bus ran the installed application and not a copy elsewhere.
    QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(started)).canonicalFilePath(),
             QFileInfo(installed(QStringLiteral("bin/moorvane-app"))).canonicalFilePath());

    QDBusMessage quit = QDBusMessage::createMethodCall(
        AutomationBus::serviceName, AutomationBus::objectPath,
        QString::fromLatin1(AutomationProxy::staticInterfaceName()), QStringLiteral("Quit"));
    // Quit must answer, and within 20 s the name must lose its owner, which shows the application
    // ends on the call and leaves the guard nothing to do.
    QCOMPARE(bus.call(quit, QDBus::Block, 30000).type(), QDBusMessage::ReplyMessage);
    QTRY_VERIFY_WITH_TIMEOUT(!bus.interface()->isServiceRegistered(AutomationBus::serviceName),
                             20000);
}

MOORVANE_TEST_GUILESS_MAIN(InstallationTest)
#include "tst_installation.moc"
