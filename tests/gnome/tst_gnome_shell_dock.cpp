// The real GNOME Shell with Dash to Dock on a display of its own (Xvfb, software rendering),
// with private buses and folders: `moorvane use` switches between two docks, and what the
// Shell then shows (icon order, edge, icon size), read from its own actors by a test-only
// extension, is asserted, an uninstalled favourite included. A Shell that cannot start here
// fails the test: it never passes by doing nothing.

#include "core/json/LibraryCodec.h"
#include "core/model/DockLibrary.h"
#include "gnome/GnomeDesk.h"
#include "support/TestRegistry.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

using namespace moorvane;
using moorvane::testing::readFile;
using moorvane::testing::writeFile;

namespace {

// The Shell's start-up and its probe, shared with `make run DOCK=gnome`.
const QString shellTools = QStringLiteral(MOORVANE_GNOME_SHELL_TOOLS);

// Each tile gets a new random UUID, so two tiles naming the same app are still separate items;
// both optional arguments are left empty.
DockItem app(const QString &identifier) {
    return DockItem::application(QUuid::createUuid(), identifier, std::nullopt, std::nullopt);
}

// Builds a dock with the given tiles, edge and tile size and autohide off. It has no other items,
// and its creation and change times are both the current UTC time.
DockProfile dock(const QString &name, const QList<DockItem> &items,
                 DockAppearance::Position position, double size) {
    DockAppearance appearance;
    appearance.position = position;
    appearance.tileSize = size;
    appearance.autohide = false;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    return DockProfile{QUuid::createUuid(),
                       name,
                       ProfileColor{QStringLiteral("30D158")},
                       items,
                       QList<DockOtherItem>{},
                       appearance,
                       std::nullopt,
                       now,
                       now};
}

// What the Shell shows: "icons=a,b edge=LEFT size=32".
QString shown(const QJsonObject &probe) {
    // A probe without "found" set gives "no dock". That never equals an expected row, so the wait
    // in the test keeps polling until the Shell's dock exists or the time runs out.
    if (!probe.value(QStringLiteral("found")).toBool()) {
        return QStringLiteral("no dock");
    }
    QStringList icons;
    for (const QJsonValue &icon : probe.value(QStringLiteral("icons")).toArray()) {
        icons.append(icon.toString());
    }
    // For icons ["a.desktop","b.desktop"], edge "LEFT" and iconSize 32 the result is
    // "icons=a.desktop,b.desktop edge=LEFT size=32". A missing iconSize reads as 0 and a missing
    // edge as empty.
    return QStringLiteral("icons=%1 edge=%2 size=%3")
        .arg(icons.join(QLatin1Char(',')), probe.value(QStringLiteral("edge")).toString(),
             QString::number(probe.value(QStringLiteral("iconSize")).toInt()));
}

} // namespace

class GnomeShellDockTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void switchesTheShellsDock_data();
    void switchesTheShellsDock();

private:
    // Every private folder, the library, the ready file and the Shell log live under m_root.
    QString path(const QString &relative) const { return m_root.filePath(relative); }
    QProcessEnvironment environment() const;
    QString probe() const;
    QString run(const QStringList &arguments, int *exitCode) const;

    // QTemporaryDir removes the whole tree when the test object is destroyed.
    QTemporaryDir m_root;
    // One Shell session serves every data row; it is started in initTestCase and stopped in
    // cleanupTestCase.
    QProcess m_session;
    // Holds the NAME=value pairs the session writes to the ready file. It stays empty until
    // initTestCase reads them, and environment() adds them to every child process.
    QMap<QString, QString> m_bus;
    // Home is the active dock in the written library, and its two tiles match the favourites
    // written to the keyfile.
    DockProfile m_home =
        dock(QStringLiteral("Home"),
             {app(QStringLiteral("org.example.Editor")), app(QStringLiteral("org.example.Viewer"))},
             DockAppearance::Position::bottom, 48);
    // Work sits at the left edge with size 32. Gone has no desktop entry written, and the spacer
    // has no icon in the Shell.
    DockProfile m_work = dock(
        QStringLiteral("Work"),
        {app(QStringLiteral("org.example.Calculator")), app(QStringLiteral("org.example.Gone")),
         DockItem::spacer(QUuid::createUuid()), app(QStringLiteral("org.example.Editor"))},
        DockAppearance::Position::left, 32);
};

// Starts from the test's own environment. It drops every variable that could connect a child to
// the user's real display, buses or dock, then points HOME and all XDG folders into m_root.
QProcessEnvironment GnomeShellDockTest::environment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const QString &name :
         {QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
          QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"),
          QStringLiteral("MOORVANE_DOCK"), QStringLiteral("MOORVANE_DOCK_PLIST"),
          QStringLiteral("GSETTINGS_SCHEMA_DIR")}) {
        environment.remove(name);
    }
    environment.insert(QStringLiteral("HOME"), path(QStringLiteral("home")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("runtime")));
    environment.insert(QStringLiteral("XDG_DATA_DIRS"),
                       QStringLiteral("/usr/local/share:/usr/share"));
    environment.insert(QStringLiteral("XDG_CURRENT_DESKTOP"), QStringLiteral("GNOME"));
    // With the keyfile backend, gsettings reads and writes
    // $XDG_CONFIG_HOME/glib-2.0/settings/keyfile, which is the file initTestCase seeds.
    environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("keyfile"));
    // Bus variables are inserted last, so they override anything above. While the session script
    // starts, m_bus is still empty, so the script starts with no bus address.
    for (auto it = m_bus.cbegin(); it != m_bus.cend(); ++it) {
        environment.insert(it.key(), it.value());
    }
    return environment;
}

// The first argument is the program and the rest are its arguments. A process that runs longer
// than 60 s or crashes reports -1. The returned text is all of stdout followed by all of stderr.
QString GnomeShellDockTest::run(const QStringList &arguments, int *exitCode) const {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(arguments.first(), arguments.mid(1));
    const bool finished = process.waitForFinished(60000);
    *exitCode = finished && process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

QString GnomeShellDockTest::probe() const {
    int exitCode = 0;
    // gdbus prints the method's single string result as a tuple, which is why the answer is
    // checked for the "('" and "',)" wrapping.
    const QString answer =
        run({QStringLiteral("gdbus"), QStringLiteral("call"), QStringLiteral("--session"),
             QStringLiteral("--dest"), QStringLiteral("app.moorvane.Probe"),
             QStringLiteral("--object-path"), QStringLiteral("/app/moorvane/Probe"),
             QStringLiteral("--method"), QStringLiteral("app.moorvane.Probe.Dock")},
            &exitCode)
            .trimmed();
    // ('{…}',)
    if (exitCode != 0 || !answer.startsWith(QLatin1String("('")) ||
        !answer.endsWith(QLatin1String("',)"))) {
        return QStringLiteral("probe failed: ") + answer;
    }
    // mid(2, size-5) strips the two leading and three trailing wrapper characters:
    // "('{\"found\":false}',)" leaves {"found":false}. JSON that does not parse gives an empty
    // object, which shows as "no dock".
    return shown(QJsonDocument::fromJson(answer.mid(2, answer.size() - 5).toUtf8()).object());
}

void GnomeShellDockTest::initTestCase() {
    QVERIFY(m_root.isValid());
    for (const char *folder : {"home", "config", "data", "cache", "runtime"}) {
        QVERIFY(QDir().mkpath(path(QString::fromUtf8(folder))));
    }
    // The runtime folder is made owner-only, the mode the XDG base directory rules require for
    // XDG_RUNTIME_DIR.
    QVERIFY(QFile::setPermissions(path(QStringLiteral("runtime")),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // Entries the Shell finds as it starts: it reads the applications folders once.
    for (const char *name : {"Editor", "Viewer", "Calculator"}) {
        QVERIFY(writeFile(path(QStringLiteral("data/applications/org.example.%1.desktop")
                                   .arg(QString::fromUtf8(name))),
                          QByteArray("[Desktop Entry]\nType=Application\nExec=true\nName=") + name +
                              "\n"));
    }
    // The starting favourites match Home, the dock the library marks active.
    QVERIFY(writeFile(path(QStringLiteral("config/glib-2.0/settings/keyfile")),
                      "[org/gnome/shell]\nfavorite-apps=['org.example.Editor.desktop', "
                      "'org.example.Viewer.desktop']\n"));
    QVERIFY(writeFile(path(QStringLiteral("data/Moorvane/library.json")),
                      LibraryCodec::encode(DockLibrary({m_home, m_work}, m_home.id,
                                                       m_home.layoutSignature(), std::nullopt))));

    // At this point m_bus is empty, so the script gets only the private folders and no bus.
    m_session.setProcessEnvironment(environment());
    m_session.setProcessChannelMode(QProcess::ForwardedChannels);
    // The script gets the root folder, writes the "environment" file when the Shell is ready, and
    // logs to shell.log.
    m_session.start(shellTools + QStringLiteral("/gnome-shell-session.sh"), {m_root.path()});
    QVERIFY2(m_session.waitForStarted(), qPrintable(m_session.errorString()));
    const QString ready = path(QStringLiteral("environment"));
    QElapsedTimer starting;
    starting.start();
    // The wait ends early if the session script exits. Both a timeout and an early exit end in the
    // QFAIL below, with the last 3000 bytes of the log.
    const bool started = QTest::qWaitFor(
        [&] { return QFile::exists(ready) || m_session.state() == QProcess::NotRunning; }, 90000);
    if (!started || !QFile::exists(ready)) {
        QFAIL(
            qPrintable(QStringLiteral("GNOME Shell did not start on this machine, so the "
                                      "dock could not be tested. Its log ends:\n") +
                       QString::fromUtf8(readFile(path(QStringLiteral("shell.log"))).right(3000))));
    }
    qInfo("GNOME Shell answered %lld ms after it was started", starting.elapsed());
    // Lines without '=' or starting with '=' are skipped. The value is everything after the first
    // '=', so an address that contains '=' stays whole.
    for (const QByteArray &line : readFile(ready).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0) {
            m_bus.insert(QString::fromUtf8(line.left(equals)),
                         QString::fromUtf8(line.mid(equals + 1)));
        }
    }
    // environment() removes the user's bus address, so without this entry gdbus and moorvane would
    // reach no session bus.
    QVERIFY(m_bus.contains(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")));
}

void GnomeShellDockTest::cleanupTestCase() {
    // Asks the session to stop, and kills it only if it is still running after 15 s.
    if (m_session.state() != QProcess::NotRunning) {
        m_session.terminate();
        if (!m_session.waitForFinished(15000)) {
            m_session.kill();
            m_session.waitForFinished(5000);
        }
    }
}

// Rows run in order and share one Shell, so "back to Home" checks a switch away from the Work dock
// left by the first row.
void GnomeShellDockTest::switchesTheShellsDock_data() {
    QTest::addColumn<QString>("dock");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("favourites");
    // The spacer is not shown; the uninstalled favourite is kept but not shown.
    QTest::newRow("to Work") << QStringLiteral("Work")
                             << QStringLiteral("icons=org.example.Calculator.desktop,"
                                               "org.example.Editor.desktop edge=LEFT size=32")
                             << QStringLiteral("['org.example.Calculator.desktop', "
                                               "'org.example.Gone.desktop', "
                                               "'org.example.Editor.desktop']");
    QTest::newRow("back to Home") << QStringLiteral("Home")
                                  << QStringLiteral("icons=org.example.Editor.desktop,"
                                                    "org.example.Viewer.desktop edge=BOTTOM "
                                                    "size=48")
                                  << QStringLiteral("['org.example.Editor.desktop', "
                                                    "'org.example.Viewer.desktop']");
}

void GnomeShellDockTest::switchesTheShellsDock() {
    QFETCH(QString, dock);
    QFETCH(QString, expected);
    QFETCH(QString, favourites);
    // An empty m_bus would send every child to no bus at all, so the row stops here.
    QVERIFY(!m_bus.isEmpty());

    QElapsedTimer switching;
    switching.start();
    int exitCode = 0;
    const QString said =
        run({QStringLiteral(MOORVANE_BINARY), QStringLiteral("use"), dock}, &exitCode);
    QVERIFY2(exitCode == 0, qPrintable(said));
    // Measured when the command exits, before the Shell is polled, so the log separates the
    // command's time from the Shell's.
    const qint64 returned = switching.elapsed();
    QString seen;
    // Polls for up to 10 s; seen keeps the last answer for the failure message.
    QVERIFY2(QTest::qWaitFor([&] { return (seen = probe()) == expected; }, 10000),
             qPrintable(QStringLiteral("the Shell shows %1").arg(seen)));
    qInfo("%s: the command returned after %lld ms, the Shell showed the dock after %lld ms",
          qPrintable(dock), returned, switching.elapsed());

    // The settings keep Gone in the favourites, although the probe shows no icon for it.
    QCOMPARE(run({QStringLiteral("gsettings"), QStringLiteral("get"),
                  QStringLiteral("org.gnome.shell"), QStringLiteral("favorite-apps")},
                 &exitCode)
                 .trimmed(),
             favourites);
    const QString status =
        run({QStringLiteral(MOORVANE_BINARY), QStringLiteral("status")}, &exitCode);
    QVERIFY2(status.contains(QLatin1String("Driving:     Dash to Dock (GNOME Shell)")),
             qPrintable(status));
    QVERIFY2(status.contains(QLatin1String("Active dock: ") + dock), qPrintable(status));
}

MOORVANE_TEST_GUILESS_MAIN(GnomeShellDockTest)
#include "tst_gnome_shell_dock.moc"
