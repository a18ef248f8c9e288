// The login item as an XDG autostart entry in a configuration folder of the test's own: how
// entries written by Moorvane, by hand or by other tools read, that what Moorvane writes is a
// valid entry the desktop starts as written (paths with spaces and shell characters
// included), and that a folder it cannot write loses nothing.

#include "platform/linux/system/XdgAutostartLoginItem.h"
#include "support/FileContents.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using moorvane::XdgAutostartLoginItem;
using Status = moorvane::platform::LoginItemRegistry::Status;
using moorvane::testing::readFile;
using moorvane::testing::writeFile;

namespace {

// The login argument as the registry defines it; desktopStartsTheProgramAtLogin expects it to be
// the one and only argument the launched program receives.
const QString flag = moorvane::platform::LoginItemRegistry::loginLaunchArgument;

// A program that writes the arguments it was started with, one a line, beside itself.
bool writeProgram(const QString &path) {
    // The script prints each of its arguments on its own line into a file named "arguments" in its
    // own folder, so a test sees exactly how the command was split. Owner read, write and execute
    // make it runnable, and the && skips the permission change when writing already failed.
    return writeFile(path,
                     "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/arguments\"\n") &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Returns everything after the five characters of "Exec=" on the first line that starts with them,
// ignoring groups, or an empty string when no line does; "Exec=/a/b --x" gives "/a/b --x".
QString execLine(const QByteArray &entry) {
    for (const QByteArray &line : entry.split('\n')) {
        if (line.startsWith("Exec=")) {
            return QString::fromUtf8(line.mid(5));
        }
    }
    return {};
}

} // namespace

// QtTest runs these slots in declaration order and calls init before each test function and each
// data row, so every row starts without a configuration folder while the home and its programs
// persist for the whole run.
class XdgAutostartLoginItemTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void status_data();
    void status();
    void registeredEntryRoundTrips_data();
    void registeredEntryRoundTrips();
    void desktopStartsTheProgramAtLogin();
    void registeringReplacesWhatIsThere_data();
    void registeringReplacesWhatIsThere();
    void unregistering();
    void unwritableFolderLosesNothing_data();
    void unwritableFolderLosesNothing();

private:
    // Built from m_config, which initTestCase also exports as XDG_CONFIG_HOME, so this path and
    // the one the class computes agree.
    QString autostartFolder() const { return m_config + QStringLiteral("/autostart"); }
    // The entry file name the class must use; initTestCase compares it with
    // XdgAutostartLoginItem::entryPath() before any test runs.
    QString entryPath() const {
        return autostartFolder() + QStringLiteral("/app.moorvane.Moorvane.desktop");
    }
    // The program the tests register: an executable file in a folder of its own.
    QString program() const { return m_home.filePath(QStringLiteral("bin/moorvane-app")); }
    // Lists every entry including hidden and system ones, so a leftover dot-file or temporary
    // written beside the entry shows up; a missing folder yields an empty list.
    QStringList autostartFiles() const {
        return QDir(autostartFolder())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    // Temporary home holding config, bin, copy and link; it is removed with everything in it when
    // the test object goes away.
    QTemporaryDir m_home;
    QString m_config;
};

// XDG_CONFIG_HOME must be set before the class computes any path, which is why it precedes the
// entryPath comparison; the program is written once, outside the configuration folder that init
// wipes.
void XdgAutostartLoginItemTest::initTestCase() {
    QVERIFY(m_home.isValid());
    m_config = m_home.filePath(QStringLiteral("config"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config));
    QVERIFY(writeProgram(program()));
    QCOMPARE(XdgAutostartLoginItem::entryPath(), entryPath());
}

// Deleting the whole configuration folder means no entry, not even the autostart folder, carries
// over from the previous row.
void XdgAutostartLoginItemTest::init() {
    QDir(m_config).removeRecursively();
}

void XdgAutostartLoginItemTest::status_data() {
    QTest::addColumn<QByteArray>("entry"); // @APP@ stands for program(); none: no file
    QTest::addColumn<bool>("programOnPath");
    QTest::addColumn<Status>("status");

    // Every entry but the last two rows starts with this group and these keys; those two test a
    // wrong group and bytes that are no key file.
    const QByteArray head = "[Desktop Entry]\nType=Application\nName=Moorvane\n";
    const QByteArray ours = head + "Exec=@APP@ --login-launch\n";
    // A null array means no file is written at all; status() tests isNull, so an empty but
    // non-null entry would still be written.
    QTest::newRow("no entry") << QByteArray() << false << Status::notRegistered;
    QTest::newRow("ours") << ours << false << Status::enabled;
    QTest::newRow("ours, program quoted") << head + "Exec=\"@APP@\" --login-launch\n"
                                          << false << Status::enabled;
    QTest::newRow("ours, program found on PATH") << head + "Exec=moorvane-app --login-launch\n"
                                                 << true << Status::enabled;
    // home/link is a symbolic link to home/bin, made in status(), so this path reaches the very
    // same program by another route and still counts as ours.
    QTest::newRow("ours, through a symbolic link")
        << head + "Exec=@HOME@/link/moorvane-app --login-launch\n"
        << false << Status::enabled;
    QTest::newRow("hidden") << ours + "Hidden=true\n" << false << Status::notRegistered;
    QTest::newRow("turned off in GNOME") << ours + "X-GNOME-Autostart-enabled=false\n"
                                         << false << Status::notRegistered;
    QTest::newRow("turned on in GNOME") << ours + "X-GNOME-Autostart-enabled=true\nHidden=false\n"
                                        << false << Status::enabled;
    // From here to "another copy", an entry counts as registered only when it runs this program
    // with exactly the login argument; another command, a missing or extra argument, or a
    // different existing copy all read as notRegistered.
    QTest::newRow("hand-written, another command") << head + "Exec=sh -c \"sleep 10 && @APP@\"\n"
                                                   << false << Status::notRegistered;
    QTest::newRow("hand-written, without the login argument") << head + "Exec=@APP@\n"
                                                              << false << Status::notRegistered;
    QTest::newRow("hand-written, more arguments") << head + "Exec=@APP@ --login-launch --verbose\n"
                                                  << false << Status::notRegistered;
    QTest::newRow("another copy of Moorvane")
        << head + "Exec=@HOME@/copy/moorvane-app --login-launch\n"
        << false << Status::notRegistered;
    // notFound is for an entry shaped like ours whose program cannot be run: missing, missing from
    // PATH, a plain file without execute permission, or a folder.
    QTest::newRow("program gone") << head + "Exec=@HOME@/gone/moorvane-app --login-launch\n"
                                  << false << Status::notFound;
    QTest::newRow("program gone from PATH") << head + "Exec=moorvane-app-gone --login-launch\n"
                                            << false << Status::notFound;
    QTest::newRow("program not executable") << head + "Exec=@HOME@/copy/notes --login-launch\n"
                                            << false << Status::notFound;
    QTest::newRow("a folder in the program's place") << head + "Exec=@HOME@/copy --login-launch\n"
                                                     << false << Status::notFound;
    QTest::newRow("no command") << head << false << Status::notRegistered;
    // A quote left open makes the command unreadable, so the entry is not taken for ours at all.
    QTest::newRow("unclosed quote") << head + "Exec=\"@APP@ --login-launch\n"
                                    << false << Status::notRegistered;
    QTest::newRow("no desktop entry group")
        << QByteArray("[Something]\nExec=@APP@ --login-launch\n") << false << Status::notRegistered;
    QTest::newRow("not a key file") << QByteArray("\xff\xfe binary \x01 Exec=@APP@ --login-launch")
                                    << false << Status::notRegistered;
}

void XdgAutostartLoginItemTest::status() {
    QFETCH(QByteArray, entry);
    QFETCH(bool, programOnPath);
    QFETCH(Status, status);
    // These files live in the home, which init leaves alone, so writing them again on each row
    // changes nothing after the first.
    QVERIFY(writeProgram(m_home.filePath(QStringLiteral("copy/moorvane-app"))));
    QVERIFY(writeFile(m_home.filePath(QStringLiteral("copy/notes")), "not a program\n"));
    // The link makes @HOME@/link/moorvane-app resolve to the program in bin.
    QFile::link(m_home.filePath(QStringLiteral("bin")), m_home.filePath(QStringLiteral("link")));
    if (!entry.isNull()) {
        // Placeholders become encoded paths, so the entry carries the file system's own bytes.
        entry.replace("@APP@", QFile::encodeName(program()));
        entry.replace("@HOME@", QFile::encodeName(m_home.path()));
        QVERIFY(writeFile(entryPath(), entry));
    }
    const QByteArray path = qgetenv("PATH");
    // The guard puts PATH back even when a failing QCOMPARE leaves the function early, so no row
    // leaks its PATH into later ones.
    const auto restorePath = qScopeGuard([&path] { qputenv("PATH", path); });
    if (programOnPath) {
        // Prepending bin lets the bare name moorvane-app resolve to program() in the PATH rows.
        qputenv("PATH", QFile::encodeName(m_home.filePath(QStringLiteral("bin"))) + ':' + path);
    }

    QCOMPARE(XdgAutostartLoginItem(program()).status(), status);
    // Reading never changes the entry.
    QCOMPARE(readFile(entryPath()), entry);
}

void XdgAutostartLoginItemTest::registeredEntryRoundTrips_data() {
    QTest::addColumn<QString>("folder"); // where the program lives, below the test's home
    QTest::addColumn<QString>("exec");   // the Exec line written, @HOME@ for the home; empty:
                                         // not compared

    QTest::newRow("plain") << "plain"
                           << "@HOME@/plain/moorvane-app --login-launch";
    // Spaces force the whole program path into double quotes, with the argument left outside them.
    QTest::newRow("spaces") << "My Programs/Moor vane"
                            << "\"@HOME@/My Programs/Moor vane/moorvane-app\" --login-launch";
    // Shell and quoting characters are checked only through status and the validator, not against
    // a fixed Exec line.
    QTest::newRow("shell characters")
        << QStringLiteral("$HOME \"quoted\" `tick` back\\slash; a&b #c (d) 'e' *?~<|>")
        << QString();
    // A percent sign starts a field code in an Exec line, so each literal one is written doubled:
    // "100% sure %f" becomes "100%% sure %%f".
    QTest::newRow("percent, not a field code")
        << "100% sure %f"
        << "\"@HOME@/100%% sure %%f/moorvane-app\" --login-launch";
    QTest::newRow("beyond ASCII") << QStringLiteral("Tâches ☂") << QString();
}

void XdgAutostartLoginItemTest::registeredEntryRoundTrips() {
    QFETCH(QString, folder);
    QFETCH(QString, exec);
    const QString path = m_home.filePath(folder + QStringLiteral("/moorvane-app"));
    QVERIFY(writeProgram(path));
    XdgAutostartLoginItem item(path);

    // registerItem returns no message on success and an error text otherwise.
    QCOMPARE(item.registerItem(), std::nullopt);

    QCOMPARE(item.status(), Status::enabled);
    // An item for a different program reads the same entry as notRegistered, so the entry names
    // this path and no other.
    QCOMPARE(XdgAutostartLoginItem(program()).status(), Status::notRegistered);
    // Exactly one file: registering leaves no temporary or second entry behind.
    QCOMPARE(autostartFiles(), QStringList{QStringLiteral("app.moorvane.Moorvane.desktop")});
    if (!exec.isEmpty()) {
        // replace edits the fetched copy of exec in place, turning @HOME@ into the real home
        // before comparing.
        QCOMPARE(execLine(readFile(entryPath())),
                 exec.replace(QStringLiteral("@HOME@"), m_home.path()));
    }
    // The desktop's own checker finds nothing to say about it.
    QProcess validator;
    validator.start(QStringLiteral("desktop-file-validate"), {entryPath()});
    // waitForFinished returns false when the tool cannot start, so the message names what must be
    // installed.
    QVERIFY2(validator.waitForFinished(), "desktop-file-validate (desktop-file-utils) runs");
    // Any output, even a warning with exit code 0, fails the row, and the failure message shows
    // the entry as written.
    QVERIFY2(validator.exitCode() == 0 && validator.readAll().trimmed().isEmpty(),
             readFile(entryPath()).constData());
}

void XdgAutostartLoginItemTest::desktopStartsTheProgramAtLogin() {
    // GLib's launcher, which GNOME's session uses for autostart entries, reads the command as
    // the desktop would.
    const QString folder = m_home.filePath(QStringLiteral("Moor vane $HOME \"x\""));
    const QString path = folder + QStringLiteral("/moorvane-app");
    QVERIFY(writeProgram(path));
    QCOMPARE(XdgAutostartLoginItem(path).registerItem(), std::nullopt);

    QProcess launcher;
    // gio launch runs the entry's command the way a desktop session would.
    launcher.start(QStringLiteral("gio"), {QStringLiteral("launch"), entryPath()});
    QVERIFY2(launcher.waitForFinished(), "gio (libglib2.0-bin) runs");
    QCOMPARE(launcher.exitCode(), 0);

    const QString written = folder + QStringLiteral("/arguments");
    // The launched program runs apart from gio, so its file may appear after gio exits;
    // QTRY_VERIFY polls until it exists with content or times out.
    QTRY_VERIFY(QFile::exists(written) && !readFile(written).isEmpty());
    // Exactly one line holding the flag proves the path was neither split into extra arguments nor
    // expanded.
    QCOMPARE(readFile(written), flag.toUtf8() + '\n');
}

void XdgAutostartLoginItemTest::registeringReplacesWhatIsThere_data() {
    QTest::addColumn<QByteArray>("entry");

    QTest::newRow("hand-written, another command")
        << QByteArray("[Desktop Entry]\nType=Application\nName=Mine\nExec=sh -c true\n");
    QTest::newRow("ours, hidden") << QByteArray(
        "[Desktop Entry]\nType=Application\nName=Moorvane\nHidden=true\n"
        "Exec=@APP@ --login-launch\n");
    QTest::newRow("program gone") << QByteArray("[Desktop Entry]\nType=Application\nName=Moorvane\n"
                                                "Exec=/nonexistent/moorvane-app --login-launch\n");
    // The length of 10 keeps the embedded NUL and the text after it, which a plain C string would
    // cut at the NUL.
    QTest::newRow("not a key file") << QByteArray("\xff\x00 garbage", 10);
}

void XdgAutostartLoginItemTest::registeringReplacesWhatIsThere() {
    QFETCH(QByteArray, entry);
    QVERIFY(writeFile(entryPath(), entry.replace("@APP@", QFile::encodeName(program()))));
    XdgAutostartLoginItem item(program());

    // Registering overwrites whatever file sits at the entry path, however it reads.
    QCOMPARE(item.registerItem(), std::nullopt);

    QCOMPARE(item.status(), Status::enabled);
    const QByteArray written = readFile(entryPath());
    // Neither the hiding key nor the hand-written name survives, so the file is written afresh
    // rather than edited.
    QVERIFY(!written.contains("Hidden"));
    QVERIFY(!written.contains("Mine"));
}

void XdgAutostartLoginItemTest::unregistering() {
    XdgAutostartLoginItem item(program());
    // Unregistering with nothing registered succeeds and does not create the autostart folder.
    QCOMPARE(item.unregisterItem(), std::nullopt);
    QVERIFY(!QFile::exists(autostartFolder()));

    QCOMPARE(item.registerItem(), std::nullopt);
    QCOMPARE(item.unregisterItem(), std::nullopt);
    QCOMPARE(item.status(), Status::notRegistered);
    // After register then unregister, no file remains in the folder.
    QCOMPARE(autostartFiles(), QStringList());
}

void XdgAutostartLoginItemTest::unwritableFolderLosesNothing_data() {
    QTest::addColumn<QString>("blocker");

    // Root writes into a read-only folder regardless; the other rows stop root too.
    QTest::newRow("read-only folder") << "read-only";
    QTest::newRow("a file where the folder goes") << "file";
    QTest::newRow("a folder where the entry goes") << "folder";
}

void XdgAutostartLoginItemTest::unwritableFolderLosesNothing() {
    QFETCH(QString, blocker);
    const QByteArray handWritten = "[Desktop Entry]\nType=Application\nName=Mine\nExec=true\n";
    // shownPath is what the error message must name: the folder in the first two rows, the entry
    // path where a folder blocks the entry.
    QString shownPath = autostartFolder();
    if (blocker == QLatin1String("file")) {
        // A plain file at the folder's path keeps the folder from being made.
        QVERIFY(writeFile(autostartFolder(), "not a folder"));
    } else if (blocker == QLatin1String("folder")) {
        // The "inside" subfolder makes the entry path a folder that is not empty, which writing a
        // file there cannot replace.
        QVERIFY(QDir().mkpath(entryPath() + QStringLiteral("/inside")));
        shownPath = entryPath();
    } else {
        QVERIFY(writeFile(entryPath(), handWritten));
        // Read and execute without write: files inside can be read but not created, renamed or
        // deleted.
        QVERIFY(QFile::setPermissions(autostartFolder(), QFile::ReadOwner | QFile::ExeOwner));
    }
    // Restoring write permission lets init delete the folder before the next row; in the "file"
    // row it only touches that file.
    const auto restore = qScopeGuard([this] {
        QFile::setPermissions(autostartFolder(),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    });
    // The skip comes after the guard is made, so the permission is still restored when the row is
    // skipped.
    if (blocker == QLatin1String("read-only") && QFileInfo(autostartFolder()).isWritable()) {
        QSKIP("This user writes into read-only folders (root)");
    }
    // These snapshots are what the failed calls must leave unchanged.
    const QStringList before = autostartFiles();
    XdgAutostartLoginItem item(program());
    const Status statusBefore = item.status();

    const std::optional<QString> registering = item.registerItem();
    QVERIFY(registering.has_value());
    // The error text names the place that blocked the entry.
    QVERIFY2(registering->contains(shownPath), qPrintable(*registering));
    QCOMPARE(autostartFiles(), before);
    QCOMPARE(item.status(), statusBefore);
    if (blocker == QLatin1String("read-only")) {
        QCOMPARE(readFile(entryPath()), handWritten);
        // Nor can it be taken away.
        const std::optional<QString> unregistering = item.unregisterItem();
        QVERIFY(unregistering.has_value());
        // Removing a file needs write permission on its folder, so unregistering fails too and
        // names the entry.
        QVERIFY2(unregistering->contains(entryPath()), qPrintable(*unregistering));
        QCOMPARE(readFile(entryPath()), handWritten);
    }
}

MOORVANE_TEST_GUILESS_MAIN(XdgAutostartLoginItemTest)
#include "tst_xdg_autostart_login_item.moc"
