/*
 * Tests that ApplicationIndex keeps its identifier-to-bundle answers in a JSON cache file, so that
 * a later process with the same root folders answers without reading any Info.plist. It also
 * checks that the index reads the bundles again when a folder changed or the cache is damaged, and
 * that it keeps no cache while a folder may still change unseen. A last test checks that
 * LinuxWorkspace, in its mainThreadNeverWaits mode, answers the main thread from its last reading
 * while a new one runs elsewhere. Qt calls init before each test function, so each test starts
 * from a fresh tree of four bundles; bundlesRead counts the Info.plist reads made for that tree.
 */
#include "platform/linux/system/ApplicationIndex.h"
#include "platform/linux/system/ApplicationIndexCache.h"
#include "platform/linux/system/LinuxWorkspace.h"
#include "plist/PlistValue.h"
#include "support/AgedFolders.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <fcntl.h>
#include <future>
#include <memory>
#include <sys/stat.h>

using moorvane::ApplicationIndex;
using moorvane::ApplicationIndexCache;
using moorvane::LinuxWorkspace;
using moorvane::PlistValue;
using moorvane::testing::ageFolders;

namespace {

// What is done to the cache file between two processes.
enum class CacheDamage { garbage, otherVersion, otherFolders, pathOutsideTheFolders, tooLarge };

// Creates any missing parent folders first, so callers can write deep bundle paths in one call. It
// returns false on a short write as well as on a failed open.
bool writeFile(const QString &path, const QByteArray &bytes) {
    if (!QDir().mkpath(QFileInfo(path).path())) {
        return false;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

// Makes a minimal bundle: a folder holding Contents/Info.plist, whose only key is
// CFBundleIdentifier.
bool writeBundle(const QString &bundle, const QString &identifier) {
    PlistValue info = PlistValue::dictionary();
    info.setMember(QStringLiteral("CFBundleIdentifier"), PlistValue::string(identifier));
    return writeFile(bundle + QStringLiteral("/Contents/Info.plist"), info.toXml());
}

// Yields an empty object both when the file cannot be opened and when it is not a JSON object,
// which lets callers test for isEmpty alone.
QJsonObject jsonOf(const QString &file) {
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(in.readAll()).object()
                                        : QJsonObject();
}

bool writeJson(const QString &file, const QJsonObject &object) {
    return writeFile(file, QJsonDocument(object).toJson());
}

} // namespace

class TestApplicationIndex : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void aNewProcessReadsNoBundleWhileNoFolderChanged();
    void aChangedFolderIsReadAgain();
    void aDamagedCacheIsIgnored_data();
    void aDamagedCacheIsIgnored();
    void aReadingThatMayMissAChangeIsNotKept();
    void theMainThreadNeverWaitsForAReading();

private:
    // Every path used by the tests lies under the temporary folder, so the cache's roots and
    // stored paths differ from run to run.
    QString path(const QString &relative) const { return m_dir->filePath(relative); }
    QString cacheFile() const { return path(QStringLiteral("cache/application-index.json")); }
    QStringList roots() const { return {path(QStringLiteral("apps"))}; }

    // Recreated in init, so each test function gets its own tree and cache, and the previous tree
    // is removed when the pointer is replaced.
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestApplicationIndex::init() {
    // The tree is App0, App1 and App2 under apps/Group plus Top.app directly under apps, so a full
    // reading counts 4 bundles.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    for (int i = 0; i < 3; ++i) {
        QVERIFY(writeBundle(path(QStringLiteral("apps/Group/App%1.app").arg(i)),
                            QStringLiteral("t.app%1").arg(i)));
    }
    QVERIFY(writeBundle(path(QStringLiteral("apps/Top.app")), QStringLiteral("t.top")));
    // Without this aging, the first reading would not be kept, as
    // aReadingThatMayMissAChangeIsNotKept shows.
    QVERIFY(ageFolders(path(QStringLiteral("apps"))));
}

void TestApplicationIndex::aNewProcessReadsNoBundleWhileNoFolderChanged() {
    {
        // The inner scope ends this index before the cache file is checked and a second process is
        // simulated.
        ApplicationIndex first(roots(), cacheFile());
        QCOMPARE(first.path(QStringLiteral("t.app2")), path(QStringLiteral("apps/Group/App2.app")));
        QCOMPARE(first.bundlesRead(), 4);
    }
    QVERIFY(QFile::exists(cacheFile()));
    // A later command: every answer, and not one Info.plist read.
    ApplicationIndex next(roots(), cacheFile());
    QCOMPARE(next.path(QStringLiteral("t.top")), path(QStringLiteral("apps/Top.app")));
    QCOMPARE(next.path(QStringLiteral("t.app0")), path(QStringLiteral("apps/Group/App0.app")));
    QVERIFY(!next.path(QStringLiteral("t.unknown")));
    QCOMPARE(next.bundlesRead(), 0);
    // Other folders are not answered from it.
    ApplicationIndex other({path(QStringLiteral("apps/Group"))}, cacheFile());
    QVERIFY(!other.path(QStringLiteral("t.top")));
    QCOMPARE(other.bundlesRead(), 3);
}

void TestApplicationIndex::aChangedFolderIsReadAgain() {
    // A temporary index is asked a throwaway question to force one full reading and leave the
    // cache file behind.
    ApplicationIndex(roots(), cacheFile()).path(QString());
    // A bundle added in a subfolder, then the tree put back an hour: only the subfolder's
    // inode and times tell, and its new time differs from the one kept.
    QVERIFY(writeBundle(path(QStringLiteral("apps/Group/Late.app")), QStringLiteral("t.late")));
    QVERIFY(ageFolders(path(QStringLiteral("apps"))));
    // Both the access and the modification time of apps/Group are set two hours back.
    const timespec twoHoursAgo{::time(nullptr) - 7200, 0};
    const timespec times[2] = {twoHoursAgo, twoHoursAgo};
    QCOMPARE(::utimensat(AT_FDCWD,
                         QFile::encodeName(path(QStringLiteral("apps/Group"))).constData(), times,
                         0),
             0);

    ApplicationIndex next(roots(), cacheFile());
    QCOMPARE(next.path(QStringLiteral("t.late")), path(QStringLiteral("apps/Group/Late.app")));
    // 4 bundles plus Late.app make 5. The whole tree is read again, not just the changed
    // subfolder.
    QCOMPARE(next.bundlesRead(), 5);
    // The new reading is kept in turn.
    ApplicationIndex third(roots(), cacheFile());
    QCOMPARE(third.path(QStringLiteral("t.late")), path(QStringLiteral("apps/Group/Late.app")));
    QCOMPARE(third.bundlesRead(), 0);

    // A bundle removed from the top folder.
    QVERIFY(QDir(path(QStringLiteral("apps/Top.app"))).removeRecursively());
    ApplicationIndex fourth(roots(), cacheFile());
    QVERIFY(!fourth.path(QStringLiteral("t.top")));
    // Top.app is gone, leaving App0, App1, App2 and Late.app, so 4 reads.
    QCOMPARE(fourth.bundlesRead(), 4);
}

void TestApplicationIndex::aDamagedCacheIsIgnored_data() {
    // Each row damages the cache in one way, and every row must end with a full fresh reading of 4
    // bundles.
    QTest::addColumn<CacheDamage>("damage");
    QTest::newRow("not JSON") << CacheDamage::garbage;
    QTest::newRow("another version") << CacheDamage::otherVersion;
    QTest::newRow("other folders") << CacheDamage::otherFolders;
    QTest::newRow("a path outside the folders") << CacheDamage::pathOutsideTheFolders;
    QTest::newRow("too large") << CacheDamage::tooLarge;
}

void TestApplicationIndex::aDamagedCacheIsIgnored() {
    QFETCH(CacheDamage, damage);
    ApplicationIndex(roots(), cacheFile()).path(QString());
    QJsonObject cache = jsonOf(cacheFile());
    QVERIFY(!cache.isEmpty());
    switch (damage) {
    case CacheDamage::garbage:
        // Truncated JSON that stops inside the roots array, so it cannot parse.
        QVERIFY(writeFile(cacheFile(), "{\"version\": 1, \"roots\": [\"/"));
        break;
    case CacheDamage::otherVersion:
        cache.insert(QStringLiteral("version"), 1000);
        QVERIFY(writeJson(cacheFile(), cache));
        break;
    case CacheDamage::otherFolders:
        cache.insert(QStringLiteral("roots"), QJsonArray{path(QStringLiteral("elsewhere"))});
        QVERIFY(writeJson(cacheFile(), cache));
        break;
    case CacheDamage::pathOutsideTheFolders: {
        QJsonObject paths = cache.value(QStringLiteral("applications")).toObject();
        // A well-formed entry that points outside every root folder must make the whole cache
        // unusable, not just the one answer.
        paths.insert(QStringLiteral("t.top"), QStringLiteral("/tmp/Evil.app"));
        cache.insert(QStringLiteral("applications"), paths);
        QVERIFY(writeJson(cacheFile(), cache));
        break;
    }
    case CacheDamage::tooLarge:
        // Trailing spaces keep the JSON valid, but they push the file past maximumFileSize, so
        // size alone must reject it.
        QVERIFY(
            writeFile(cacheFile(), QJsonDocument(cache).toJson() +
                                       QByteArray(ApplicationIndexCache::maximumFileSize, ' ')));
        break;
    }

    // Read afresh, with the right answers, and kept again for the next process.
    ApplicationIndex next(roots(), cacheFile());
    QCOMPARE(next.path(QStringLiteral("t.top")), path(QStringLiteral("apps/Top.app")));
    // The damaged cache gives no answers, so all 4 bundles are read again.
    QCOMPARE(next.bundlesRead(), 4);
    ApplicationIndex third(roots(), cacheFile());
    QCOMPARE(third.path(QStringLiteral("t.top")), path(QStringLiteral("apps/Top.app")));
    // The third index reads nothing, which proves that the fresh reading rewrote a usable cache.
    QCOMPARE(third.bundlesRead(), 0);
}

void TestApplicationIndex::aReadingThatMayMissAChangeIsNotKept() {
    // A folder written to in this very moment may change again unseen within its clock tick.
    QVERIFY(writeBundle(path(QStringLiteral("apps/Fresh.app")), QStringLiteral("t.fresh")));
    ApplicationIndex first(roots(), cacheFile());
    QCOMPARE(first.path(QStringLiteral("t.fresh")), path(QStringLiteral("apps/Fresh.app")));
    // The answer is still right, but no cache file is written.
    QVERIFY(!QFile::exists(cacheFile()));
}

void TestApplicationIndex::theMainThreadNeverWaitsForAReading() {
    LinuxWorkspace workspace(roots(), cacheFile(), LinuxWorkspace::Lookup::mainThreadNeverWaits);
    // A worker thread waits for the folders and gets the disk's answer.
    QCOMPARE(std::async(std::launch::async,
                        [&workspace] { return workspace.applicationPath(QStringLiteral("t.top")); })
                 .get(),
             path(QStringLiteral("apps/Top.app")));
    QCOMPARE(workspace.applicationPath(QStringLiteral("t.top")),
             path(QStringLiteral("apps/Top.app")));

    // A bundle added: the main thread is answered from the last reading at once, and the new
    // one once the reading begun for it has ended.
    QVERIFY(writeBundle(path(QStringLiteral("apps/Later.app")), QStringLiteral("t.later")));
    QVERIFY(ageFolders(path(QStringLiteral("apps"))));
    const timespec twoHoursAgo{::time(nullptr) - 7200, 0};
    const timespec times[2] = {twoHoursAgo, twoHoursAgo};
    // Later.app sits directly under apps, so it is the top folder's times that are set back here.
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path(QStringLiteral("apps"))).constData(),
                         times, 0),
             0);
    // The main thread gets the previous reading at once, so the new bundle is not yet found.
    QVERIFY(!workspace.applicationPath(QStringLiteral("t.later")));
    QCOMPARE(workspace.applicationPath(QStringLiteral("t.top")),
             path(QStringLiteral("apps/Top.app")));
    // Polls for up to 60000 ms while the reading started by the lookups above completes.
    QTRY_COMPARE_WITH_TIMEOUT(workspace.applicationPath(QStringLiteral("t.later")),
                              std::optional<QString>(path(QStringLiteral("apps/Later.app"))),
                              60000);

    // A new application with nothing read or kept yet answers nothing found at first, rather
    // than read on the main thread.
    QVERIFY(QFile::remove(cacheFile()));
    LinuxWorkspace fresh(roots(), cacheFile(), LinuxWorkspace::Lookup::mainThreadNeverWaits);
    const std::optional<QString> first = fresh.applicationPath(QStringLiteral("t.app1"));
    // Either outcome passes, because the background reading may already have finished by the time
    // of this first call.
    QVERIFY(!first || *first == path(QStringLiteral("apps/Group/App1.app")));
    QTRY_COMPARE_WITH_TIMEOUT(fresh.applicationPath(QStringLiteral("t.app1")),
                              std::optional<QString>(path(QStringLiteral("apps/Group/App1.app"))),
                              60000);
}

MOORVANE_TEST_GUILESS_MAIN(TestApplicationIndex)
#include "tst_application_index.moc"
