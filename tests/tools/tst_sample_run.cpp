// `make run` end to end: the start-up script on a sample of its own, without a display, driven
// from the command line as its hints say, watched through what the stand-in Dock prints.

#include "support/TestRegistry.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <optional>

namespace {

const QString runScript = QStringLiteral(MOORVANE_SOURCE_DIR "/scripts/run-sample.sh");

QByteArray read(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The processes whose environment names this sample's Dock preferences: everything the
// script started, and everything those started.
QList<qint64> processesOf(const QString &sample) {
    const QByteArray marker =
        "MOORVANE_DOCK_PLIST=" + QFile::encodeName(sample) + "/com.apple.dock.plist";
    QList<qint64> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool isPid = false;
        const qint64 pid = entry.toLongLong(&isPid);
        if (isPid &&
            read(QStringLiteral("/proc/%1/environ").arg(pid)).split('\0').contains(marker)) {
            found.append(pid);
        }
    }
    return found;
}

// The arguments of the running processes of this executable.
QList<QStringList> runningInstances(const QString &executable) {
    QList<QStringList> found;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        const QString proc = QStringLiteral("/proc/") + entry;
        if (QFile::symLinkTarget(proc + QStringLiteral("/exe")) != executable) {
            continue;
        }
        QStringList arguments;
        for (const QByteArray &argument : read(proc + QStringLiteral("/cmdline")).split('\0')) {
            arguments.append(QString::fromUtf8(argument));
        }
        found.append(arguments);
    }
    return found;
}

} // namespace

class SampleRunTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_sample = std::make_unique<QTemporaryDir>();
        m_lines.clear();
        m_dockLinesRead = 0;
        m_lastLine.clear();
        QVERIFY(m_sample->isValid());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // As on a machine without a desktop: the script brings its own display and bus.
        for (const char *name :
             {"DISPLAY", "WAYLAND_DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM"}) {
            environment.remove(QString::fromLatin1(name));
        }
        m_run.setProcessEnvironment(environment);
        m_run.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_run.start(QStringLiteral("bash"),
                    {runScript, QStringLiteral(MOORVANE_BUILD_DIR), m_sample->path()});
        QVERIFY(m_run.waitForStarted());
    }

    void cleanup() {
        if (m_run.state() != QProcess::NotRunning) {
            m_run.terminate();
            m_run.waitForFinished(10000);
        }
    }

    void eachDockShowsOnTheDock() {
        const std::optional<QString> first = nextDockLine();
        QVERIFY(first);
        QVERIFY(waitUntilReady());
        QVERIFY2(first->startsWith(QStringLiteral("Dock at bottom, tile size 52, magnified to 80")),
                 qPrintable(*first));
        QVERIFY(first->contains(QStringLiteral("[spacer]")));
        QVERIFY(first->contains(QStringLiteral("[small spacer]")));
        QVERIFY(first->contains(QStringLiteral("| Documents (folder), Downloads (folder), "
                                               "Debian (link)")));

        // Play opens the browser at its address.
        QCOMPARE(moorvane({QStringLiteral("use"), QStringLiteral("Play")}), 0);
        std::optional<QString> shown = nextDockLine();
        QVERIFY(shown);
        QVERIFY2(shown->startsWith(QStringLiteral("Dock at right, tile size 60, magnified to 96")),
                 qPrintable(*shown));
        QVERIFY(shown->contains(QStringLiteral(": Music, Photos, Browser, Chat, [spacer], Maps")));
        const QString browser =
            m_sample->path() + QStringLiteral("/Applications/Browser.app/Contents/MacOS/browser");
        QTRY_COMPARE_WITH_TIMEOUT(runningInstances(browser).size(), 1, 10000);
        QCOMPARE(runningInstances(browser).constFirst().value(1),
                 QStringLiteral("https://www.debian.org/"));

        // Work quits what it does not hold: the browser goes.
        QCOMPARE(moorvane({QStringLiteral("use"), QStringLiteral("Work")}), 0);
        shown = nextDockLine();
        QVERIFY(shown);
        QVERIFY2(shown->startsWith(QStringLiteral("Dock at left, tile size 44, no magnification")),
                 qPrintable(*shown));
        QVERIFY(shown->contains(QStringLiteral(": Mail, Calendar, Notes, [spacer], Editor")));
        QTRY_COMPARE_WITH_TIMEOUT(runningInstances(browser).size(), 0, 10000);

        // Main carries no Dock settings of its own: its tiles come back, the edge stays.
        QCOMPARE(moorvane({QStringLiteral("use"), QStringLiteral("Main")}), 0);
        shown = nextDockLine();
        QVERIFY(shown);
        QVERIFY2(shown->startsWith(QStringLiteral("Dock at left, tile size 44")),
                 qPrintable(*shown));
        QVERIFY(shown->contains(QStringLiteral(": Files, Browser, Mail, Calendar, [spacer]")));
    }

    // Ending the run ends everything it started, and what those started.
    void endingTheRunLeavesNothingRunning() {
        QVERIFY(nextDockLine());
        QVERIFY(waitUntilReady());
        QCOMPARE(moorvane({QStringLiteral("use"), QStringLiteral("Play")}), 0);
        const QString browser =
            m_sample->path() + QStringLiteral("/Applications/Browser.app/Contents/MacOS/browser");
        QTRY_COMPARE_WITH_TIMEOUT(runningInstances(browser).size(), 1, 10000);
        QVERIFY(processesOf(m_sample->path()).size() >= 5); // bus, Xvfb, supervisor, Dock, app

        m_run.terminate();
        QVERIFY(m_run.waitForFinished(10000));
        QTRY_COMPARE_WITH_TIMEOUT(processesOf(m_sample->path()), QList<qint64>(), 5000);
    }

private:
    // Reads what the run printed so far, waiting up to a minute for the line asked for.
    bool readUntil(const std::function<bool(const QString &)> &found, qsizetype *from) {
        QElapsedTimer waited;
        waited.start();
        while (waited.elapsed() < 60000) {
            while (m_run.canReadLine()) {
                m_lines.append(QString::fromUtf8(m_run.readLine()).trimmed());
            }
            for (; *from < m_lines.size(); ++*from) {
                if (found(m_lines.at(*from))) {
                    ++*from;
                    return true;
                }
            }
            if (!m_run.waitForReadyRead(1000) && m_run.state() == QProcess::NotRunning) {
                return false;
            }
        }
        return false;
    }

    // The run's hints come once Moorvane answers: its commands then go to it.
    bool waitUntilReady() {
        qsizetype from = 0;
        return readUntil(
            [](const QString &line) {
                return line.startsWith(QStringLiteral("Moorvane runs on the sample Mac"));
            },
            &from);
    }

    // The next layout the stand-in Dock prints: each start prints one. A line like the last
    // one is the same layout after a restart no switch caused (any `killall Dock` on this
    // machine restarts it), and is passed over.
    std::optional<QString> nextDockLine() {
        QString shown;
        const bool found = readUntil(
            [this, &shown](const QString &line) {
                if (!line.startsWith(QStringLiteral("Dock at ")) || line == m_lastLine) {
                    return false;
                }
                shown = line;
                return true;
            },
            &m_dockLinesRead);
        if (!found) {
            return std::nullopt;
        }
        m_lastLine = shown;
        return shown;
    }

    // The command as the hints print it, from any folder.
    int moorvane(const QStringList &arguments) {
        QProcess command;
        command.setWorkingDirectory(QDir::rootPath());
        command.setProcessEnvironment(m_run.processEnvironment());
        command.setProcessChannelMode(QProcess::ForwardedChannels);
        command.start(m_sample->path() + QStringLiteral("/bin/moorvane"), arguments);
        if (!command.waitForFinished(30000)) {
            return -1;
        }
        return command.exitCode();
    }

    std::unique_ptr<QTemporaryDir> m_sample;
    QProcess m_run;
    QStringList m_lines;
    qsizetype m_dockLinesRead = 0;
    QString m_lastLine;
};

MOORVANE_TEST_GUILESS_MAIN(SampleRunTest)
#include "tst_sample_run.moc"
