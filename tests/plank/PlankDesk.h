#pragma once

// A desktop with the real Plank for a test: one display (Xvfb) and one folder of sample
// applications for the whole program, and for each desk its own HOME and XDG folders, its own
// session bus and its own settings store (GLib's key file, which Plank and `gsettings` read as
// well). The desk exports its folders and bus to this process's environment, so that a Plank
// Moorvane starts finds them; it quits its Plank and ends its bus when it goes.

#include "gnome/GnomeDesk.h"
#include "platform/linux/plank/PlankDockTarget.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QElapsedTimer>
#include <QTest>
#include <QUrl>
#include <memory>

namespace moorvane::testing {

class PlankDesk {
public:
    static inline const QString firstDock = QStringLiteral("dock1");

    // Starts the display and writes the sample applications once, before GIO first looks at
    // the data folders (it reads them once per process).
    static bool prepareProgram() {
        if (!programRoot().isValid()) {
            return false;
        }
        for (const QString &name : sampleApps()) {
            const QByteArray entry = "[Desktop Entry]\nType=Application\nName=" + name.toUtf8() +
                                     "\nExec=true\nIcon=text-x-generic\n";
            if (!writeFile(applicationPath(name), entry)) {
                return false;
            }
        }
        qputenv("XDG_DATA_DIRS",
                (programRoot().path() + QStringLiteral("/share:/usr/share")).toUtf8());
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("MOORVANE_DOCK_PLIST");
        display().start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                                 QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                                 QStringLiteral("-screen"), QStringLiteral("0"),
                                                 QStringLiteral("1280x800x24")});
        QByteArray number;
        for (int waited = 0; waited < 100 && !number.contains('\n'); ++waited) {
            display().waitForReadyRead(100);
            number += display().readAllStandardOutput();
        }
        if (number.trimmed().isEmpty()) {
            return false;
        }
        qputenv("DISPLAY", ":" + number.trimmed());
        return true;
    }
    static void endProgram() {
        display().kill();
        display().waitForFinished();
    }

    static QStringList sampleApps() {
        return {QStringLiteral("Editor"), QStringLiteral("Viewer"), QStringLiteral("Calculator")};
    }
    static QString applicationPath(const QString &name) {
        return programRoot().path() + QStringLiteral("/share/applications/org.example.") + name +
               QStringLiteral(".desktop");
    }
    static QString applicationUri(const QString &name) {
        return QStringLiteral("file://") + applicationPath(name);
    }

    PlankDesk() {
        for (const char *folder : {"home", "config", "data", "cache", "runtime"}) {
            QDir().mkpath(path(QString::fromLatin1(folder)));
        }
        QFile::setPermissions(path(QStringLiteral("runtime")), QFileDevice::ReadOwner |
                                                                   QFileDevice::WriteOwner |
                                                                   QFileDevice::ExeOwner);
        qputenv("HOME", path(QStringLiteral("home")).toUtf8());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CACHE_HOME", path(QStringLiteral("cache")).toUtf8());
        qputenv("XDG_RUNTIME_DIR", path(QStringLiteral("runtime")).toUtf8());
        qputenv("GSETTINGS_BACKEND", "keyfile");
        m_daemon.start(QStringLiteral("dbus-daemon"),
                       {QStringLiteral("--session"), QStringLiteral("--nofork"),
                        QStringLiteral("--print-address=1")});
        QByteArray address;
        for (int waited = 0; waited < 100 && !address.contains('\n'); ++waited) {
            m_daemon.waitForReadyRead(100);
            address += m_daemon.readAllStandardOutput();
        }
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.trimmed());
        static int desks = 0;
        m_busName = QStringLiteral("plank-desk-%1").arg(++desks);
        m_bus = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(QString::fromUtf8(address.trimmed()), m_busName));
    }

    ~PlankDesk() {
        for (const QString &dock : m_started) {
            PlankBus plank(*m_bus, dock);
            if (plank.isRunning()) {
                plank.quit();
            }
            QElapsedTimer waited;
            waited.start();
            while (plank.isRunning() && waited.elapsed() < 5000) {
                QTest::qWait(20);
            }
        }
        m_bus.reset();
        QDBusConnection::disconnectFromBus(m_busName);
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    bool ready() const { return m_bus->isConnected(); }
    QString path(const QString &relative) const { return m_root.filePath(relative); }
    QString plankFolder() const { return path(QStringLiteral("config/plank")); }
    QString launchersFolder(const QString &dock = firstDock) const {
        return plankFolder() + QLatin1Char('/') + dock + QStringLiteral("/launchers");
    }
    QString linkFolder() const { return path(QStringLiteral("data/Moorvane/Plank links")); }
    QString keyfile() const { return path(QStringLiteral("config/glib-2.0/settings/keyfile")); }
    const QDBusConnection &bus() const { return *m_bus; }

    std::unique_ptr<PlankDockTarget> target(const QString &dock = firstDock) const {
        gio::ObjectPtr<GSettingsBackend> backend(
            g_keyfile_settings_backend_new(keyfile().toUtf8().constData(), "/", nullptr));
        return std::make_unique<PlankDockTarget>(
            GnomeSettingsSource::in(Desk::installedSchemas, backend.get()), *m_bus,
            PlankDockTarget::Places{path(QStringLiteral("config/plank")), linkFolder(), dock});
    }

    // Starts Plank as a person's session would, and waits until it answers on the bus.
    bool startPlank(const QString &dock = firstDock) {
        QProcess plank;
        plank.setProgram(QStringLiteral("plank"));
        plank.setArguments(PlankBus(*m_bus, dock).startArguments());
        plank.setStandardOutputFile(path(QStringLiteral("plank.log")));
        plank.setStandardErrorFile(path(QStringLiteral("plank.log")), QIODevice::Append);
        if (!plank.startDetached()) {
            return false;
        }
        m_started.append(dock);
        QElapsedTimer waited;
        waited.start();
        while (!running(dock) && waited.elapsed() < 10000) {
            QTest::qWait(20);
        }
        if (!running(dock)) {
            qWarning("Plank did not start: %s",
                     readFile(path(QStringLiteral("plank.log"))).constData());
        }
        return running(dock);
    }
    // Remembers a Plank that Moorvane started, so that the desk quits it too.
    void owns(const QString &dock = firstDock) { m_started.append(dock); }
    bool running(const QString &dock = firstDock) const {
        return PlankBus(*m_bus, dock).isRunning();
    }

    // What the running Plank answers for its applications: their launcher URIs, in order.
    QStringList persistent(const QString &dock = firstDock) const {
        const QDBusMessage call = QDBusMessage::createMethodCall(
            PlankBus(*m_bus, dock).runningName(), QStringLiteral("/net/launchpad/plank/") + dock,
            QStringLiteral("net.launchpad.plank.Items"),
            QStringLiteral("GetPersistentApplications"));
        const QDBusMessage reply = m_bus->call(call, QDBus::Block, 5000);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return {QStringLiteral("<no answer: %1>").arg(reply.errorMessage())};
        }
        return reply.arguments().constFirst().toStringList();
    }

    // What the running Plank lists, in a table's words: an application's name, "link" for an
    // entry of Moorvane's link folder, the URI for anything else.
    QStringList listedNames(const QString &dock = firstDock) const {
        const QString links =
            QUrl::fromLocalFile(linkFolder() + QLatin1Char('/')).toString(QUrl::FullyEncoded);
        QStringList names;
        for (const QString &uri : persistent(dock)) {
            QString name = uri.startsWith(links) ? QStringLiteral("link") : uri;
            for (const QString &app : sampleApps()) {
                if (uri == applicationUri(app)) {
                    name = app;
                }
            }
            names.append(name);
        }
        return names;
    }

    // A key of the dock's settings as another process reads it: `gsettings get`.
    QString setting(const QString &key, const QString &dock = firstDock) const {
        QProcess process;
        process.start(
            QStringLiteral("gsettings"),
            {QStringLiteral("get"),
             QStringLiteral("net.launchpad.plank.dock.settings:/net/launchpad/plank/docks/") +
                 dock + QLatin1Char('/'),
             key});
        if (!process.waitForFinished(30000) || process.exitCode() != 0) {
            return QStringLiteral("<gsettings failed: %1>")
                .arg(QString::fromUtf8(process.readAllStandardError()));
        }
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    }

    // The launcher files of a dock: name → URI, the URI empty for a file that is no launcher.
    QMap<QString, QString> launcherFiles(const QString &dock = firstDock) const {
        QMap<QString, QString> files;
        const QDir dir(launchersFolder(dock));
        for (const QString &name : dir.entryList(QDir::Files | QDir::Hidden)) {
            files.insert(name,
                         PlankLaunchers::decode(readFile(dir.filePath(name))).value_or(QString()));
        }
        return files;
    }

private:
    static QTemporaryDir &programRoot() {
        static QTemporaryDir root;
        return root;
    }
    static QProcess &display() {
        static QProcess server;
        return server;
    }

    QTemporaryDir m_root;
    QProcess m_daemon;
    QString m_busName;
    std::unique_ptr<QDBusConnection> m_bus;
    QStringList m_started;
};

} // namespace moorvane::testing
