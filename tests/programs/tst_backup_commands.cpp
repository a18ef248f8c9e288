// `moorvane backups` and `moorvane restore` as a user runs them, on a Dock preference file and
// a data folder of the test's own, with no application running.

#include "plist/PlistValue.h"
#include "support/FileContents.h"
#include "support/ProgramRun.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace moorvane;
using namespace moorvane::testing;

namespace {

// A backup as Moorvane writes it: the two tile lists of a Dock preference file.
QByteArray backupOf(const QString &preferences, const QString &extraKey = {}) {
    // The Dock file is parsed whole, but only the two tile lists are copied into the backup, so
    // two backups compare equal exactly when those lists match; the tests compare Dock files
    // through this function so that other keys in the preference file do not count.
    const PlistValue dock = PlistValue::fromBytes(readFile(preferences));
    PlistValue backup = PlistValue::dictionary();
    for (const QString &key :
         {QStringLiteral("persistent-apps"), QStringLiteral("persistent-others")}) {
        backup.setMember(key, dock.node().member(key).copy());
    }
    // With an extra key the result holds more than the two tile lists, which restore must refuse;
    // the key's integer value of 1 plays no part.
    if (!extraKey.isEmpty()) {
        backup.setMember(extraKey, PlistValue::integer(1));
    }
    // Written as XML, the same form in which a restore reads a backup back and in which replaced
    // Dock files are saved.
    return backup.toXml();
}

// The names of the two backups the tests write into the folder; putBackup also gives them
// modification times, with older set earlier than newer.
const QString older = QStringLiteral("dock-2026-12-14T10-00-00Z.plist");
const QString newer = QStringLiteral("dock-2026-12-14T11-00-00Z.plist");
// Two Dock files with different tile lists: init puts the first in place as the live Dock, and
// backups hold the second, so a restore visibly changes the file.
const QString dockThree = QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-3.plist");
const QString dockFive = QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-5.plist");

} // namespace

// Each test runs the built program as a child process against this object's folder, with no
// application running.
class BackupCommandsTest : public QObject {
    Q_OBJECT

private:
    // Holds the Dock file, the data home and the runtime folder, and lives as long as the test
    // object, so init, not a new folder, gives each test its clean start.
    QTemporaryDir m_folder;

    QString dockPlist() const { return m_folder.filePath(QStringLiteral("com.apple.dock.plist")); }
    QString dataHome() const { return m_folder.filePath(QStringLiteral("data")); }
    // The folder that `backups` lists and `restore` reads, under the data home the child is given.
    QString backups() const { return dataHome() + QStringLiteral("/Moorvane/backups"); }

    Run moorvane(const QStringList &arguments) const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("MOORVANE_DOCK_PLIST"), dockPlist());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), dataHome());
        // Without a session bus address, and with the runtime folder pointed here, no running
        // application on the machine can be reached, and the command works on the files itself.
        environment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_folder.path());
        return runProgram(QStringLiteral(MOORVANE_BINARY), arguments, environment);
    }

    // A backup in the folder, written `age` seconds ago.
    void putBackup(const QString &name, const QByteArray &bytes, int age) {
        // The backups folder must already exist; init makes it.
        const QString path = backups() + QLatin1Char('/') + name;
        writeFile(path, bytes);
        QFile file(path);
        // setFileTime needs an open file. An age of 600 sets the modification time ten minutes
        // before now.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-age),
                                 QFileDevice::FileModificationTime));
    }

private Q_SLOTS:
    void init() {
        // Removes the library, its lock and the backups left by the previous test.
        QDir(dataHome()).removeRecursively();
        QFile::remove(dockPlist());
        // QFile::copy will not replace an existing file, so the old Dock file is removed first.
        QVERIFY(QFile::copy(dockThree, dockPlist()));
        // A copy keeps the fixture's permissions, so the owner is given write access explicitly;
        // restore has to replace this file.
        QFile::setPermissions(dockPlist(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // The first command makes the library, with the Dock as it is as the active dock.
        QCOMPARE(moorvane({QStringLiteral("status")}).exitCode, 0);
        // Made after status, so the folder exists whether or not the first command creates it.
        QVERIFY(QDir().mkpath(backups()));
    }

    // The newer backup is listed first even though it is damaged, with the reason it cannot be
    // restored; the older one is listed with its tile counts.
    void backupsAreListedNewestFirst() {
        putBackup(older, backupOf(dockFive), 600);
        // These bytes are not a property list; the backup still appears in the list.
        putBackup(newer, "damaged", 60);

        const Run text = moorvane({QStringLiteral("backups")});
        QCOMPARE(text.exitCode, 0);
        // Output ends in a newline, so splitting it leaves an empty last piece: three pieces means
        // exactly two lines.
        const QList<QByteArray> lines = text.out.split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), (newer + QStringLiteral("  2026-12-14 11:00:00 UTC  (cannot be "
                                                      "restored: \u201C%1\u201D is not a "
                                                      "property list)")
                                           .arg(newer))
                                  .toUtf8());
        QVERIFY2(lines.at(1).startsWith(
                     (older + QStringLiteral("  2026-12-14 10:00:00 UTC  ")).toUtf8()),
                 lines.at(1).constData());
        QVERIFY(lines.at(1).contains(" application tiles, "));

        const Run json = moorvane({QStringLiteral("backups"), QStringLiteral("--json")});
        QCOMPARE(json.exitCode, 0);
        // In JSON the order is the same. An unrestorable entry has a null application count, and a
        // restorable entry has a positive count and no problem key.
        const QJsonArray listed = QJsonDocument::fromJson(json.out).array();
        QCOMPARE(listed.size(), 2);
        const QJsonObject first = listed.at(0).toObject();
        QCOMPARE(first.value(QStringLiteral("name")).toString(), newer);
        QCOMPARE(first.value(QStringLiteral("restorable")).toBool(), false);
        QVERIFY(first.value(QStringLiteral("applications")).isNull());
        const QJsonObject second = listed.at(1).toObject();
        QCOMPARE(second.value(QStringLiteral("time")).toString(),
                 QStringLiteral("2026-12-14T10:00:00Z"));
        QCOMPARE(second.value(QStringLiteral("restorable")).toBool(), true);
        QVERIFY(second.value(QStringLiteral("applications")).toInt() > 0);
        QVERIFY(!second.contains(QStringLiteral("problem")));
    }

    // The backup's lists go back as stored; the Dock it replaced is the newest backup; the
    // layout is none of the docks, so none is active.
    void restoreLatestPutsTheBackupBack() {
        // The only backup, and so the one that `latest` picks.
        putBackup(older, backupOf(dockFive), 60);
        // The Dock as restore finds it. Restore must save these two lists as a new backup before
        // replacing them.
        const QByteArray replaced = backupOf(dockPlist());

        const Run run = moorvane({QStringLiteral("restore"), QStringLiteral("latest")});

        QCOMPARE(run.err, QByteArray());
        QCOMPARE(run.exitCode, 0);
        QCOMPARE(run.out, QStringLiteral("Restored \u201C%1\u201D. It is none of your docks, so no "
                                         "dock is active.\n")
                              .arg(older)
                              .toUtf8());
        // Compared through backupOf, so only the tile lists count and not other keys of the
        // preference file.
        QCOMPARE(backupOf(dockPlist()), backupOf(dockFive));
        // Sorted by name, the file restore wrote is taken to be the last one, so its name must
        // sort after the name in older.
        const QStringList files = QDir(backups()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 2);
        QCOMPARE(readFile(backups() + QLatin1Char('/') + files.last()), replaced);
        const QJsonObject status =
            QJsonDocument::fromJson(
                moorvane({QStringLiteral("status"), QStringLiteral("--json")}).out)
                .object();
        // The library holds only the dock captured in init, and the restored lists match none of
        // it, so no dock is active.
        QVERIFY(status.value(QStringLiteral("activeProfileID")).isNull());
        QCOMPARE(status.value(QStringLiteral("activeOnDock")).toBool(), false);
    }

    // Each row gives what is passed to restore, the bytes to store as the backup (empty keeps a
    // valid backup, so that only the argument is at fault), and part of the expected message.
    void refusedBackupsLeaveTheDockFileAsItWas_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("a name not in the list")
            << QStringLiteral("dock-2020-01-01T00-00-00Z.plist") << QByteArray()
            << QByteArray("There is no backup named \xE2\x80\x9C"
                          "dock-2020-01-01T00-00-00Z.plist");
        // The test turns BACKUPS into the real folder, so this is the full path of an existing
        // backup; restore still refuses it because it is not a name from the list.
        QTest::newRow("a path") << QStringLiteral("BACKUPS/") + older << QByteArray()
                                << QByteArray("There is no backup named");
        // Leads to the valid backup the test writes at Moorvane/x, so this refusal shows that
        // names are not resolved as paths.
        QTest::newRow("a way out of the folder")
            << QStringLiteral("../x") << QByteArray()
            << QByteArray("There is no backup named \xE2\x80\x9C../x\xE2\x80\x9D.");
        QTest::newRow("not a property list")
            << QStringLiteral("latest") << QByteArray("<html></html>")
            << QByteArray("is not a property list. The Dock is as it was.");
        // A valid backup with one extra key.
        QTest::newRow("other keys")
            << QStringLiteral("latest") << backupOf(dockFive, QStringLiteral("tilesize"))
            << QByteArray("holds more than the Dock's two tile lists");
        // Both keys are present, but persistent-apps is a string where a list is expected.
        QTest::newRow("wrong types")
            << QStringLiteral("latest")
            << QByteArray("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                          "<key>persistent-apps</key><string>Mail</string>"
                          "<key>persistent-others</key><array/></dict></plist>")
            << QByteArray("\xE2\x80\x9Cpersistent-apps\xE2\x80\x9D in");
    }
    void refusedBackupsLeaveTheDockFileAsItWas() {
        QFETCH(QString, argument);
        QFETCH(QByteArray, contents);
        QFETCH(QByteArray, message);
        putBackup(older, contents.isEmpty() ? backupOf(dockFive) : contents, 60);
        // A valid backup just outside the backups folder, the target of ../x.
        writeFile(dataHome() + QStringLiteral("/Moorvane/x"), backupOf(dockFive));
        argument.replace(QStringLiteral("BACKUPS"), backups());
        // Snapshots taken before the run, compared byte for byte afterwards.
        const QByteArray dock = readFile(dockPlist());
        const QByteArray library = readFile(dataHome() + QStringLiteral("/Moorvane/library.json"));

        const Run run = moorvane({QStringLiteral("restore"), argument});

        // Every refusal exits with 1, prints a prefixed message on standard error and nothing on
        // standard output.
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(run.err.startsWith("moorvane: ") && run.err.contains(message),
                 run.err.constData());
        QCOMPARE(run.out, QByteArray());
        QCOMPARE(readFile(dockPlist()), dock);
        QCOMPARE(readFile(dataHome() + QStringLiteral("/Moorvane/library.json")), library);
        // Only the test's own backup is left: a refused restore saves no backup of the Dock it
        // leaves alone.
        QCOMPARE(QDir(backups()).entryList(QDir::Files), QStringList{older});
    }
};

MOORVANE_TEST_GUILESS_MAIN(BackupCommandsTest)
#include "tst_backup_commands.moc"
