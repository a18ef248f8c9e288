// Backups of the live Dock: what they hold, their names, and that only the newest are kept.

#include "core/dock/DockApplicator.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/json/LibraryCodec.h"
#include "core/store/DockBackupWriter.h"
#include "fakes/FakeBundleInspector.h"
#include "fakes/FakeDockPreferenceDomain.h"
#include "fakes/FakeProcessRunner.h"
#include "fakes/FakeWorkspace.h"
#include "plist/PlistValue.h"
#include "support/FileContents.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace moorvane;
using moorvane::testing::readFile;

namespace {

// A fixed UTC instant plus `second` seconds, so each expected name below can be written out by
// hand: at(17) ends its stamp in 11-45-17Z and at(0) in 11-45-00Z.
QDateTime at(int second) {
    return QDateTime(QDate(2026, 12, 14), QTime(11, 45, 0), Qt::UTC).addSecs(second);
}

} // namespace

// Drives DockBackupWriter through a PreferenceFileDockTarget whose applicator reads the fake
// preference domain. Qt Test runs every slot on one instance, so a slot that loads nothing into
// m_domain backs up whatever an earlier slot left there.
class DockBackupTest : public QObject {
    Q_OBJECT

private:
    fakes::FakeDockPreferenceDomain m_domain;
    fakes::FakeBundleInspector m_bundles;
    fakes::FakeWorkspace m_workspace;
    fakes::FakeProcessRunner m_processes;
    // Members are built in declaration order: the applicator takes the four fakes above, and
    // m_target takes the applicator, so these lines must stay below what they refer to.
    DockApplicator m_applicator{m_domain, m_bundles, m_workspace, m_processes};
    PreferenceFileDockTarget m_target{m_applicator};

private Q_SLOTS:
    // The stamp is the instant in UTC, cut to the whole second, with hyphens for colons.
    // 12:45:17.600 at UTC+1 becomes 11-45-17Z: the .600 is dropped, not rounded up.
    void stampNamesTheSecondInUtc() {
        const QDateTime local(QDate(2026, 12, 14), QTime(12, 45, 17, 600), QTimeZone(3600));
        QCOMPARE(DockBackupWriter::stamp(local), QStringLiteral("2026-12-14T11-45-17Z"));
    }

    // One row per captured real Dock, mac-dock-1 to mac-dock-5.
    void backupHoldsBothArraysAsStored_data() {
        QTest::addColumn<QString>("fixture");
        for (int i = 1; i <= 5; ++i) {
            const QString name = QStringLiteral("mac-dock-%1.plist").arg(i);
            QTest::newRow(qPrintable(name)) << QStringLiteral(MOORVANE_REAL_DOCKS "/") + name;
        }
    }

    void backupHoldsBothArraysAsStored() {
        QFETCH(QString, fixture);
        QVERIFY(m_domain.loadFile(fixture));
        QTemporaryDir folder;

        // write() returns the path it wrote, which is checked against the name built from at(17).
        const QString written = DockBackupWriter(m_target, folder.path()).write(at(17));

        QCOMPARE(written, folder.filePath(QStringLiteral("dock-2026-12-14T11-45-17Z.plist")));
        const QByteArray bytes = readFile(written);
        // The backup is an XML property list, not a binary one.
        QVERIFY(bytes.startsWith("<?xml"));
        const PlistValue backup = PlistValue::fromBytes(bytes);
        // Only the two Dock arrays are kept, in this order, even though the fixture holds other
        // keys.
        QCOMPARE(backup.node().keys(), (QStringList{QStringLiteral("persistent-apps"),
                                                    QStringLiteral("persistent-others")}));
        const PlistValue original = PlistValue::fromBytes(readFile(fixture));
        for (const QString &key : backup.node().keys()) {
            // Each array must equal the fixture's own member, compared through PlistValue's
            // equality.
            QVERIFY2(backup.node().member(key) == original.node().member(key), qPrintable(key));
        }

        // An independent reader agrees, value for value: bookmark data, dates, negative
        // integers and reals included.
        const QString python = QStandardPaths::findExecutable(QStringLiteral("python3"));
        // The checks above have already run; only the second, independent comparison is skipped.
        if (python.isEmpty()) {
            QSKIP("python3 is not installed");
        }
        QProcess compare;
        // The fixture is argv[1] and the backup argv[2]. The script exits 0 only if, for both
        // keys, the fixture's value equals the backup's, and a key missing from the fixture must
        // come back as an empty array.
        compare.start(
            python,
            {QStringLiteral("-c"),
             QStringLiteral("import plistlib, sys\n"
                            "a = plistlib.load(open(sys.argv[1], 'rb'))\n"
                            "b = plistlib.load(open(sys.argv[2], 'rb'))\n"
                            "keys = ['persistent-apps', 'persistent-others']\n"
                            "sys.exit(0 if all(a.get(k, []) == b[k] for k in keys) else 1)\n"),
             fixture, written});
        QVERIFY(compare.waitForFinished());
        QCOMPARE(compare.exitCode(), 0);
    }

    // The reader skips such values, but the Dock is about to be overwritten: the backup is
    // the only place they are kept, exactly as stored, whatever their type.
    void aMalformedValueIsBackedUpAsStored_data() {
        // Each row carries the stored value as XML bytes, which the test parses back into a
        // PlistValue.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QByteArray>("storedXml");
        // A dictionary whose tile-data is a string.
        PlistValue dictionary = PlistValue::dictionary();
        dictionary.setMember(QStringLiteral("tile-data"), PlistValue::string(QStringLiteral("x")));
        // Four shapes that are not the expected array of dictionaries.
        const QList<std::pair<const char *, PlistValue>> values{
            {"an array holding a string",
             PlistValue::array(
                 {PlistValue::dictionary(), PlistValue::string(QStringLiteral("x"))})},
            {"a string", PlistValue::string(QStringLiteral("Mail, Notes"))},
            {"a dictionary", dictionary},
            {"an integer", PlistValue::integer(7)}};
        // Crossed with both keys, this gives eight rows.
        for (const QString &key :
             {QStringLiteral("persistent-apps"), QStringLiteral("persistent-others")}) {
            for (const auto &[name, value] : values) {
                QTest::addRow("%s: %s", qPrintable(key), name) << key << value.toXml();
            }
        }
    }

    void aMalformedValueIsBackedUpAsStored() {
        QFETCH(QString, key);
        QFETCH(QByteArray, storedXml);
        const PlistValue stored = PlistValue::fromBytes(storedXml);
        QVERIFY(!stored.isNull());
        // An empty domain, so only `key` is set and the other key is absent.
        m_domain.load(PlistValue::dictionary());
        m_domain.set(key, stored);
        QTemporaryDir folder;
        const PlistValue backup =
            PlistValue::fromBytes(readFile(DockBackupWriter(m_target, folder.path()).write(at(0))));
        // Compared as XML text of a copy, so any change of type or content fails.
        QCOMPARE(PlistValue(backup.node().member(key).copy()).toXml(), stored.toXml());
        // A key the domain lacks is backed up as an empty array.
        const QString other = key == QLatin1String("persistent-apps")
                                  ? QStringLiteral("persistent-others")
                                  : QStringLiteral("persistent-apps");
        QVERIFY(backup.node().member(other).isArray());
        QCOMPARE(backup.node().member(other).size(), 0);
    }

    // Two quick shortcut presses back up twice within one second.
    void backupsWithinOneSecondKeepEachOther() {
        // Any fixture with content will do; this one is reused in the fallback test.
        QVERIFY(m_domain.loadFile(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-2.plist")));
        QTemporaryDir folder;
        DockBackupWriter writer(m_target, folder.path());
        const QString first = writer.write(at(0));
        const QByteArray firstBytes = readFile(first);
        // Changing the apps makes the second backup's bytes differ from the first.
        m_domain.set(QStringLiteral("persistent-apps"), PlistValue::array());
        // Three writes in one second get -2 and -3 suffixes instead of overwriting each other.
        const QString second = writer.write(at(0));
        const QString third = writer.write(at(0));

        QCOMPARE(first, folder.filePath(QStringLiteral("dock-2026-12-14T11-45-00Z.plist")));
        QCOMPARE(second, folder.filePath(QStringLiteral("dock-2026-12-14T11-45-00Z-2.plist")));
        QCOMPARE(third, folder.filePath(QStringLiteral("dock-2026-12-14T11-45-00Z-3.plist")));
        // The first file is left untouched by the later writes.
        QCOMPARE(readFile(first), firstBytes);
        QVERIFY(readFile(second) != firstBytes);
    }

    void theJsonFallbackHoldsTheApplicationsSide() {
        QVERIFY(m_domain.loadFile(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-2.plist")));
        QTemporaryDir folder;
        // A folder in the way of the property-list name makes that write fail.
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("dock-2026-12-14T11-45-00Z.plist"))));

        const QString written = DockBackupWriter(m_target, folder.path()).write(at(0));

        QCOMPARE(written, folder.filePath(QStringLiteral("dock-2026-12-14T11-45-00Z.json")));
        const QJsonDocument json = QJsonDocument::fromJson(readFile(written));
        QVERIFY(json.isArray());
        const QJsonArray items = json.array();
        // A JSON array of application entries: 18 for this fixture, with Safari first.
        QCOMPARE(items.size(), 18);
        QCOMPARE(items.first().toObject().value(QStringLiteral("bundleIdentifier")).toString(),
                 QStringLiteral("com.apple.Safari"));
    }

    // With 11 backups, pruning to keptBackups leaves 10 and removes the oldest, at(0).
    void onlyTheNewestTenRemain() {
        QTemporaryDir folder;
        DockBackupWriter writer(m_target, folder.path());
        // A hidden file is not a backup and is never pruned.
        QFile hidden(folder.filePath(QStringLiteral(".keep")));
        QVERIFY(hidden.open(QIODevice::WriteOnly));
        hidden.close();
        for (int i = 0; i < 11; ++i) {
            const QString written = writer.write(at(i));
            // Make the order certain even when the file system's clock is coarse.
            QFile file(written);
            QVERIFY(file.open(QIODevice::ReadWrite));
            // Modification times are set explicitly, one second apart.
            QVERIFY(file.setFileTime(at(i), QFileDevice::FileModificationTime));
        }
        writer.prune(DockBackupWriter::keptBackups);
        const QStringList left = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
        QCOMPARE(left.size(), 10);
        // 11-45-00Z is gone, so the oldest left is 11-45-01Z.
        QCOMPARE(left.first(), QStringLiteral("dock-2026-12-14T11-45-01Z.plist"));
        QCOMPARE(left.last(), QStringLiteral("dock-2026-12-14T11-45-10Z.plist"));
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral(".keep"))));
    }

    // Oldest first by time; within one tick, by the name's stamp and number.
    void pruningDeletesTheOldestBackups() {
        QTemporaryDir folder;
        // All four names share one modification time, so their stamp and number decide the order.
        // The 00Z file is oldest, then 01Z, 01Z-2 and 01Z-10, with numbers compared as numbers and
        // not as text.
        const QStringList names{
            QStringLiteral("dock-2026-12-14T11-45-01Z.plist"),
            QStringLiteral("dock-2026-12-14T11-45-01Z-2.plist"),
            QStringLiteral("dock-2026-12-14T11-45-01Z-10.json"),
            QStringLiteral("dock-2026-12-14T11-45-00Z.plist"),
        };
        for (const QString &name : names) {
            QFile file(folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.setFileTime(at(0), QFileDevice::FileModificationTime));
        }
        // Keeping 2 leaves 01Z-10 and 01Z-2, whatever their extension.
        DockBackupWriter(m_target, folder.path()).prune(2);
        // entryList sorts by text, so the -10 name is listed before the -2 name.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
                 (QStringList{QStringLiteral("dock-2026-12-14T11-45-01Z-10.json"),
                              QStringLiteral("dock-2026-12-14T11-45-01Z-2.plist")}));
    }

    // The user's own things in the folder: never counted, never deleted, links never
    // followed.
    void pruningTouchesNothingButBackups() {
        QTemporaryDir folder;
        QTemporaryDir elsewhere;
        const QString precious = elsewhere.filePath(QStringLiteral("precious.txt"));
        QFile file(precious);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("mine");
        file.close();
        QVERIFY(QDir().mkpath(folder.filePath(QStringLiteral("My folder/inside"))));
        QVERIFY(QFile::link(precious, folder.filePath(QStringLiteral("link.txt"))));
        // A symlink that is named like an older backup must still be neither deleted nor followed.
        QVERIFY(QFile::link(precious,
                            folder.filePath(QStringLiteral("dock-2026-12-14T11-44-00Z.plist"))));
        QFile note(folder.filePath(QStringLiteral("notes.txt")));
        QVERIFY(note.open(QIODevice::WriteOnly));
        note.close();

        DockBackupWriter writer(m_target, folder.path());
        for (int i = 0; i < 3; ++i) {
            writer.write(at(i));
        }
        // Only the newest real backup, at(2), may remain.
        writer.prune(1);

        QCOMPARE(readFile(precious), QByteArray("mine"));
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("My folder/inside"))).isDir());
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("link.txt"))).isSymLink());
        QVERIFY(QFileInfo(folder.filePath(QStringLiteral("dock-2026-12-14T11-44-00Z.plist")))
                    .isSymLink());
        QVERIFY(QFile::exists(folder.filePath(QStringLiteral("notes.txt"))));
        // NoSymLinks leaves the linked look-alike out of this list.
        QCOMPARE(QDir(folder.path())
                     .entryList({QStringLiteral("dock-*")}, QDir::Files | QDir::NoSymLinks),
                 QStringList{QStringLiteral("dock-2026-12-14T11-45-02Z.plist")});
    }

    void aMissingFolderIsNotAnError() {
        QTemporaryDir folder;
        DockBackupWriter writer(m_target, folder.filePath(QStringLiteral("gone")));
        // A folder that does not exist gives an empty path, with no failure raised.
        QCOMPARE(writer.write(at(0)), QString());
    }
};

// Runs the tests without a GUI application.
MOORVANE_TEST_GUILESS_MAIN(DockBackupTest)
#include "tst_dock_backup.moc"
