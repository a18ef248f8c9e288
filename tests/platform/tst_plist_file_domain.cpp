/*
 * Tests a preference domain kept in one property-list file: reading it, rereading it on
 * synchronize(), and writing it back with flush(). Each test gets a fresh temporary folder from
 * init(), writes a file there or leaves it missing, then drives a domain through synchronize(),
 * value(), setValue() and flush(), and checks both the values reported and the bytes left on disk.
 * Values set but not flushed are lost at the next synchronize(), and a file the domain cannot
 * read, other than a missing or empty one, is reported through readProblem() and left untouched by
 * flush(). everyKind() supplies a nested dictionary with each value kind for round trips in binary
 * and XML, and the last test checks how the file's path follows the environment.
 */
#include "platform/linux/system/PlatformPaths.h"
#include "platform/linux/system/PlistFileDockPreferenceDomain.h"
#include "plist/PlistValue.h"
#include "support/FileContents.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using moorvane::PlatformPaths;
using moorvane::PlistFileDockPreferenceDomain;
using moorvane::PlistNode;
using moorvane::PlistValue;
using moorvane::testing::readFile;
using moorvane::testing::writeFile;

namespace {

// One value of every kind a preference file can hold, nested as the Dock nests them.
PlistValue everyKind() {
    // The members below describe one tile and are later put inside an array, so reading and
    // writing must handle dictionaries inside arrays inside the top-level dictionary.
    PlistValue tileData = PlistValue::dictionary();
    // The size argument makes all 7 bytes count; without it the QByteArray would end at the first
    // zero byte, and the data value would lose that byte and everything after it.
    tileData.setMember(QStringLiteral("book"), PlistValue::data(QByteArray("\x00\x01\xFEmark", 7)));
    // A negative integer, which must come back as -1.
    tileData.setMember(QStringLiteral("preferreditemsize"), PlistValue::integer(-1));
    // Built from UTF-8 bytes above 0x7F, so the string must survive as text outside ASCII in both
    // the binary and the XML form.
    tileData.setMember(QStringLiteral("file-label"),
                       PlistValue::string(QString::fromUtf8("T\xC3\xA9l\xC3\xA9"
                                                            "chargements")));
    PlistValue values = PlistValue::dictionary();
    // A whole-valued real next to the integer 41 below, so a round trip must keep each value's
    // kind and not only its number.
    values.setMember(QStringLiteral("tilesize"), PlistValue::real(41.0));
    values.setMember(QStringLiteral("largesize"), PlistValue::integer(41));
    values.setMember(QStringLiteral("autohide"), PlistValue::boolean(true));
    values.setMember(QStringLiteral("mod-count"), PlistValue::integer(4236));
    // Larger than the largest signed 32-bit value, 2147483647, so it must be read and written as a
    // wider integer.
    values.setMember(QStringLiteral("GUID"), PlistValue::integer(4266038769));
    // A real with many fractional digits, which must come back exactly.
    values.setMember(QStringLiteral("last-stamp"), PlistValue::real(770514647.169246));
    // A date with milliseconds, given in UTC so the expected value does not depend on the
    // machine's time zone.
    values.setMember(QStringLiteral("installed"),
                     PlistValue::date(QDateTime(QDate(2022, 3, 4), QTime(5, 6, 7, 890), Qt::UTC)));
    // An array holding a dictionary and an empty array, so nesting and empty containers are both
    // part of every round trip.
    values.setMember(QStringLiteral("persistent-others"),
                     PlistValue::array({tileData, PlistValue::array()}));
    // An empty dictionary under a key no test sets, which must survive writes made for other keys.
    values.setMember(QStringLiteral("someone-elses-key"), PlistValue::dictionary());
    return values;
}

} // namespace

// Qt Test runs each private slot as a test, calling init() before each one and running the
// matching _data() slot first to supply its rows.
class TestPlistFileDomain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void unusableFilesReadAsAnEmptyDomain_data();
    void unusableFilesReadAsAnEmptyDomain();
    void pipesAndDevicesAreNotRead_data();
    void pipesAndDevicesAreNotRead();
    void readsBinaryAndXml_data();
    void readsBinaryAndXml();
    void valuesAreCopies();
    void synchronizeRereadsTheFile();
    void synchronizeSeesEveryKindOfRewrite_data();
    void synchronizeSeesEveryKindOfRewrite();
    void synchronizeAfterFlushSeesTheFlushedValues();
    void valuesSetBeforeAnyReadKeepTheRestOfTheFile();
    void everyValueSurvivesAnUnrelatedWrite_data();
    void everyValueSurvivesAnUnrelatedWrite();
    void nullValueRemovesTheKey();
    void flushCreatesMissingFolders();
    void flushFailureExplains_data();
    void flushFailureExplains();
    void aFlushThatFailsPartWayKeepsTheFile();
    void preferencesPathFollowsTheEnvironment();

private:
    // Replaced in init() for every test, which deletes the previous folder with its contents, so
    // no test sees another's files.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Path of name inside the current test's folder; valid only after init() has run.
    QString path(const QString &name) const { return m_folder->filePath(name); }
};

void TestPlistFileDomain::init() {
    m_folder = std::make_unique<QTemporaryDir>();
    // Without a valid folder every path() would point nowhere usable, so the test stops here.
    QVERIFY(m_folder->isValid());
}

// Rows of files the domain cannot use, plus the two it can start afresh: a null contents leaves
// the path absent, which differs from the empty row that writes a zero-byte file.
void TestPlistFileDomain::unusableFilesReadAsAnEmptyDomain_data() {
    QTest::addColumn<QByteArray>("contents"); // written to the file unless null
    QTest::addColumn<bool>("asFolder");
    PlistValue array = PlistValue::array({PlistValue::integer(1)});
    // A real binary fixture; halving it below gives a truncated file that still begins like a
    // binary list.
    const QByteArray binary = readFile(QStringLiteral(MOORVANE_REAL_DOCKS "/mac-dock-2.plist"));

    QTest::newRow("missing") << QByteArray() << false;
    QTest::newRow("empty") << QByteArray("") << false;
    QTest::newRow("text") << QByteArray("tilesize = 48") << false;
    QTest::newRow("truncated") << binary.left(binary.size() / 2) << false;
    // Well-formed lists whose root is not a dictionary, one in XML and one in binary, so a
    // readable file can still be unusable.
    QTest::newRow("array root") << array.toXml() << false;
    QTest::newRow("string root") << PlistValue::string(QStringLiteral("x")).toBinary() << false;
    // The path itself is made a folder; this row has no contents and never reaches flush().
    QTest::newRow("a folder") << QByteArray() << true;
}

void TestPlistFileDomain::unusableFilesReadAsAnEmptyDomain() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, asFolder);
    const QString file = path(QStringLiteral("com.apple.dock.plist"));
    // The folder and file cases exclude each other; the missing row falls through both branches
    // and leaves the path absent.
    if (asFolder) {
        QVERIFY(QDir().mkpath(file));
    } else if (!contents.isNull()) {
        QVERIFY(writeFile(file, contents));
    }

    PlistFileDockPreferenceDomain domain(file);
    domain.synchronize();
    QVERIFY(domain.value(QStringLiteral("persistent-apps")).isNull());
    // An empty key finds nothing either, even in a domain that read nothing.
    QVERIFY(domain.value(QString()).isNull());

    // Nothing there to lose: a missing or empty file is written as a new one. Anything else
    // may hold the user's settings in a form Moorvane cannot read, and is never written over.
    const bool nothingThere = !asFolder && contents.isEmpty();
    // isEmpty() is true for both the null and the zero-length QByteArray, so readProblem() must be
    // empty for exactly the missing and empty rows.
    QCOMPARE(domain.readProblem().isEmpty(), nothingThere);
    if (!asFolder) {
        domain.setValue(QStringLiteral("tilesize"), PlistValue::integer(36));
        QString error;
        // flush() succeeds exactly when there was nothing to lose; the error text is checked only
        // when it fails.
        QCOMPARE(domain.flush(&error), nothingThere);
        if (nothingThere) {
            const PlistValue written = PlistValue::fromBytes(readFile(file));
            // The new file holds just the one key set here, with nothing carried over from the
            // unreadable contents.
            QCOMPARE(written.node().keys(), QStringList{QStringLiteral("tilesize")});
        } else {
            QVERIFY2(error.contains(QStringLiteral("will not write over it")), qPrintable(error));
            // The refused file keeps its exact bytes.
            QCOMPARE(readFile(file), contents);
        }
    }
}

// A pipe in the file's place would make every read wait for a writer, a link to /dev/zero
// would be read until memory runs out: neither is read, and neither is written over.
void TestPlistFileDomain::pipesAndDevicesAreNotRead_data() {
    QTest::addColumn<bool>("pipe");
    QTest::newRow("a pipe") << true;
    QTest::newRow("a link to /dev/zero") << false;
}

void TestPlistFileDomain::pipesAndDevicesAreNotRead() {
    QFETCH(bool, pipe);
    const QString file = path(QStringLiteral("com.apple.dock.plist"));
    if (pipe) {
        // The FIFO has no writer, so a plain blocking open for reading would hang the test here.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else {
        // /dev/zero is a character device that never reaches an end, so the link resolves to a
        // file that cannot be read whole.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
    }

    PlistFileDockPreferenceDomain domain(file);
    domain.synchronize();
    QVERIFY(domain.value(QStringLiteral("persistent-apps")).isNull());
    QVERIFY2(domain.readProblem().contains(QStringLiteral("not a regular file")),
             qPrintable(domain.readProblem()));
    // The message names the path, so the user can tell which file is in the way.
    QVERIFY2(domain.readProblem().contains(file), qPrintable(domain.readProblem()));
    domain.setValue(QStringLiteral("tilesize"), PlistValue::integer(36));
    // A null error pointer means no text is wanted; flush() must still refuse.
    QVERIFY(!domain.flush(nullptr));
    const QFileInfo after(file);
    // isFile() follows the link, so these two checks confirm the link and the FIFO are still in
    // place and no regular file replaced either.
    QCOMPARE(after.isSymLink(), !pipe);
    QVERIFY(!after.isFile());
}

void TestPlistFileDomain::readsBinaryAndXml_data() {
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<double>("tileSize");
    QTest::newRow("xml") << QStringLiteral("mac-dock-1.plist") << 53.0;
    QTest::newRow("binary") << QStringLiteral("mac-dock-2.plist") << 36.0;
}

void TestPlistFileDomain::readsBinaryAndXml() {
    QFETCH(QString, fixture);
    QFETCH(double, tileSize);
    // MOORVANE_REAL_DOCKS is a string macro joined with the name at compile time; one fixture is
    // XML and the other binary, and both must read.
    PlistFileDockPreferenceDomain domain(QStringLiteral(MOORVANE_REAL_DOCKS "/") + fixture);
    domain.synchronize();
    // toReal() returns an optional, so the expected size is wrapped in one; the two fixtures hold
    // different sizes.
    QCOMPARE(domain.value(QStringLiteral("tilesize")).node().toReal(),
             std::optional<double>(tileSize));
    QCOMPARE(domain.value(QStringLiteral("persistent-apps")).type(), PlistNode::Type::array);
    QVERIFY(domain.value(QStringLiteral("no-such-key")).isNull());
}

void TestPlistFileDomain::valuesAreCopies() {
    const QString file = path(QStringLiteral("dock.plist"));
    QVERIFY(writeFile(file, everyKind().toBinary()));
    PlistFileDockPreferenceDomain domain(file);
    domain.synchronize();

    // value() hands back a copy: appending to it must leave the domain's array at the 2 entries
    // everyKind() put there.
    PlistValue others = domain.value(QStringLiteral("persistent-others"));
    others.append(PlistValue::integer(1));
    PlistValue stored = PlistValue::integer(5);
    // setValue() keeps its own copy too: reassigning stored afterwards must not reach the domain,
    // which still reports 5.
    domain.setValue(QStringLiteral("tilesize"), stored);
    stored = PlistValue::integer(6);

    QCOMPARE(domain.value(QStringLiteral("persistent-others")).node().size(), 2);
    QCOMPARE(domain.value(QStringLiteral("tilesize")).node().toInteger(), std::optional<qint64>(5));
}

void TestPlistFileDomain::synchronizeRereadsTheFile() {
    const QString file = path(QStringLiteral("dock.plist"));
    PlistValue first = PlistValue::dictionary();
    first.setMember(QStringLiteral("orientation"), PlistValue::string(QStringLiteral("left")));
    QVERIFY(writeFile(file, first.toXml()));
    PlistFileDockPreferenceDomain domain(file);
    domain.synchronize();

    // Someone else (the Dock) writes; an unsaved local change is dropped by the next read.
    PlistValue second = PlistValue::dictionary();
    second.setMember(QStringLiteral("orientation"), PlistValue::string(QStringLiteral("right")));
    // The second file is binary where the first was XML, so a reread must also handle a change of
    // format.
    QVERIFY(writeFile(file, second.toBinary()));
    domain.setValue(QStringLiteral("autohide"), PlistValue::boolean(true));
    // Without synchronize() the domain keeps what it read, even though the file changed underneath
    // it.
    QCOMPARE(domain.value(QStringLiteral("orientation")).node().toString(),
             std::optional<QString>(QStringLiteral("left")));

    domain.synchronize();
    QCOMPARE(domain.value(QStringLiteral("orientation")).node().toString(),
             std::optional<QString>(QStringLiteral("right")));
    QVERIFY(domain.value(QStringLiteral("autohide")).isNull());

    // Once the file is gone, synchronize() empties the domain instead of keeping the old values.
    QVERIFY(QFile::remove(file));
    domain.synchronize();
    QVERIFY(domain.value(QStringLiteral("orientation")).isNull());
}

void TestPlistFileDomain::synchronizeSeesEveryKindOfRewrite_data() {
    QTest::addColumn<bool>("replaceFile");
    QTest::newRow("rewritten in place, same size") << false;
    QTest::newRow("replaced by a new file, same size") << true;
}

void TestPlistFileDomain::synchronizeSeesEveryKindOfRewrite() {
    QFETCH(bool, replaceFile);
    const QString file = path(QStringLiteral("dock.plist"));
    const auto withOrientation = [](const char *orientation) {
        PlistValue values = PlistValue::dictionary();
        values.setMember(QStringLiteral("orientation"),
                         PlistValue::string(QString::fromLatin1(orientation)));
        return values.toBinary();
    };
    QVERIFY(writeFile(file, withOrientation("left")));
    PlistFileDockPreferenceDomain domain(file);
    domain.synchronize();

    // The same number of bytes: only the content and the file's times tell the change.
    const QByteArray changed = withOrientation("rite");
    // "rite" has as many letters as "left", so the two binary files are equally long; this check
    // guards that premise.
    QCOMPARE(changed.size(), withOrientation("left").size());
    if (replaceFile) {
        // QSaveFile writes a temporary file and renames it over the path on commit, so the path
        // then names a different file; writeFile() instead rewrites the existing one.
        QSaveFile replacement(file);
        QVERIFY(replacement.open(QIODevice::WriteOnly));
        replacement.write(changed);
        QVERIFY(replacement.commit());
    } else {
        QVERIFY(writeFile(file, changed));
    }
    domain.synchronize();
    QCOMPARE(domain.value(QStringLiteral("orientation")).node().toString(),
             std::optional<QString>(QStringLiteral("rite")));
}

void TestPlistFileDomain::synchronizeAfterFlushSeesTheFlushedValues() {
    const QString file = path(QStringLiteral("dock.plist"));
    QVERIFY(writeFile(file, everyKind().toBinary()));
    PlistFileDockPreferenceDomain domain(file);
    // Set before any synchronize(), so the flush has to start from the file on disk.
    domain.setValue(QStringLiteral("tilesize"), PlistValue::integer(64));
    QVERIFY(domain.flush(nullptr));
    // Rereading right after a flush must find the flushed value, not an older copy of the file.
    domain.synchronize();
    QCOMPARE(domain.value(QStringLiteral("tilesize")).node().toInteger(),
             std::optional<qint64>(64));
    // An unflushed value is dropped even though the file has not changed since.
    domain.setValue(QStringLiteral("tilesize"), PlistValue::integer(32));
    domain.synchronize();
    QCOMPARE(domain.value(QStringLiteral("tilesize")).node().toInteger(),
             std::optional<qint64>(64));
}

void TestPlistFileDomain::valuesSetBeforeAnyReadKeepTheRestOfTheFile() {
    const QString file = path(QStringLiteral("dock.plist"));
    QVERIFY(writeFile(file, everyKind().toBinary()));
    PlistFileDockPreferenceDomain domain(file);
    domain.setValue(QStringLiteral("tilesize"), PlistValue::integer(64));
    // No synchronize() was ever called, yet the flushed file must equal everyKind() with only
    // tilesize changed, so the domain must take the rest from the existing file.
    QVERIFY(domain.flush(nullptr));

    PlistValue expected = everyKind();
    expected.setMember(QStringLiteral("tilesize"), PlistValue::integer(64));
    // == compares the whole tree, so any lost or altered member anywhere fails here.
    QVERIFY(PlistValue::fromBytes(readFile(file)) == expected);
}

// Five real fixture files and everyKind() in both forms; each must have a dictionary at its root.
void TestPlistFileDomain::everyValueSurvivesAnUnrelatedWrite_data() {
    QTest::addColumn<QByteArray>("contents");
    for (int i = 1; i <= 5; ++i) {
        const QString name = QStringLiteral("mac-dock-%1.plist").arg(i);
        QTest::newRow(qPrintable(name)) << readFile(QStringLiteral(MOORVANE_REAL_DOCKS "/") + name);
    }
    QTest::newRow("every kind, binary") << everyKind().toBinary();
    QTest::newRow("every kind, xml") << everyKind().toXml();
}

void TestPlistFileDomain::everyValueSurvivesAnUnrelatedWrite() {
    QFETCH(QByteArray, contents);
    // Parsed apart from the domain, as the reference the rewritten file is checked against.
    const PlistValue original = PlistValue::fromBytes(contents);
    QCOMPARE(original.type(), PlistNode::Type::dictionary);
    // In a subfolder of its own, so the listing at the end sees only what the save left there.
    const QString file = path(QStringLiteral("Preferences/com.apple.dock.plist"));
    QVERIFY(QDir().mkpath(QFileInfo(file).path()));
    QVERIFY(writeFile(file, contents));

    PlistFileDockPreferenceDomain domain(file);
    domain.synchronize();
    domain.setValue(QStringLiteral("moorvane-marker"), PlistValue::integer(7));
    QString error;
    QVERIFY2(domain.flush(&error), qPrintable(error));
    QVERIFY(error.isEmpty());

    const QByteArray written = readFile(file);
    // The domain writes binary whatever form the file had, as the XML row shows.
    QVERIFY(written.startsWith("bplist00"));
    PlistFileDockPreferenceDomain reread(file);
    reread.synchronize();
    const QStringList keys = original.node().keys();
    for (const QString &key : keys) {
        // The type is checked on its own as well as by ==, so each value must also keep its kind.
        QVERIFY2(reread.value(key) == original.node().member(key).copy(), qPrintable(key));
        QCOMPARE(reread.value(key).type(), original.node().member(key).type());
    }
    QCOMPARE(reread.value(QStringLiteral("moorvane-marker")).node().toInteger(),
             std::optional<qint64>(7));
    // One more key than the original: the marker, and nothing else added or dropped.
    QCOMPARE(PlistValue::fromBytes(written).node().size(), keys.size() + 1);
    // The save leaves nothing behind but the file itself.
    QCOMPARE(QDir(QFileInfo(file).path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("com.apple.dock.plist")});
}

void TestPlistFileDomain::nullValueRemovesTheKey() {
    const QString file = path(QStringLiteral("dock.plist"));
    QVERIFY(writeFile(file, everyKind().toXml()));
    PlistFileDockPreferenceDomain domain(file);
    domain.synchronize();
    domain.setValue(QStringLiteral("autohide"), PlistValue());
    // Removing a key that was never there must neither fail nor add anything.
    domain.setValue(QStringLiteral("never-there"), PlistValue());
    QVERIFY(domain.value(QStringLiteral("autohide")).isNull());
    QVERIFY(domain.flush(nullptr));
    domain.synchronize();
    // The removal reaches the file, not only the domain's memory.
    QVERIFY(domain.value(QStringLiteral("autohide")).isNull());
    // Other keys survive the removal.
    QVERIFY(!domain.value(QStringLiteral("tilesize")).isNull());
}

void TestPlistFileDomain::flushCreatesMissingFolders() {
    // Two folders below the temporary folder, neither of which exists yet.
    const QString file = path(QStringLiteral("config/moorvane/com.apple.dock.plist"));
    PlistFileDockPreferenceDomain domain(file);
    // synchronize() on a missing file leaves an empty domain and does not stop the later flush.
    domain.synchronize();
    domain.setValue(QStringLiteral("orientation"), PlistValue::string(QStringLiteral("left")));
    QString error;
    QVERIFY2(domain.flush(&error), qPrintable(error));
    PlistFileDockPreferenceDomain reread(file);
    reread.synchronize();
    QCOMPARE(reread.value(QStringLiteral("orientation")).node().toString(),
             std::optional<QString>(QStringLiteral("left")));
}

void TestPlistFileDomain::flushFailureExplains_data() {
    QTest::addColumn<QString>("relativePath");
    QTest::addColumn<QString>("blocker"); // a plain file made first, in the way
    QTest::newRow("folder is a file")
        << QStringLiteral("blocker/dock.plist") << QStringLiteral("blocker");
    // The trailing slash lets mkpath() make a folder at this path; the test then drops it so the
    // domain's path names that folder.
    QTest::newRow("file is a folder") << QStringLiteral("dock.plist/") << QString();
}

void TestPlistFileDomain::flushFailureExplains() {
    QFETCH(QString, relativePath);
    QFETCH(QString, blocker);
    QString file = path(relativePath);
    if (!blocker.isEmpty()) {
        QVERIFY(writeFile(path(blocker), "x"));
    } else {
        QVERIFY(QDir().mkpath(file));
        // Removes the trailing slash from the row, so file is the folder's own path.
        file.chop(1);
    }
    PlistFileDockPreferenceDomain domain(file);
    domain.synchronize();
    domain.setValue(QStringLiteral("tilesize"), PlistValue::integer(48));
    QString error;
    QVERIFY(!domain.flush(&error));
    // The message names the path and reads as a sentence ending in a full stop.
    QVERIFY2(error.contains(file), qPrintable(error));
    QVERIFY2(error.endsWith(QLatin1Char('.')), qPrintable(error));
    // A second attempt fails as well, this time with no text wanted.
    QVERIFY(!domain.flush(nullptr));
    if (!blocker.isEmpty()) {
        // The file blocking the folder keeps its one byte: flush() does not remove it to make way.
        QCOMPARE(readFile(path(blocker)), QByteArray("x"));
    } else {
        // Qt's own reason is part of the sentence.
        QVERIFY2(error.size() > file.size() + 40, qPrintable(error));
    }
}

// As on a full disk: the system refuses the bytes past a limit. The Dock's preferences stay as
// they were, and the flush says it failed.
void TestPlistFileDomain::aFlushThatFailsPartWayKeepsTheFile() {
    const QString file = path(QStringLiteral("com.apple.dock.plist"));
    {
        PlistFileDockPreferenceDomain domain(file);
        domain.synchronize();
        domain.setValue(QStringLiteral("orientation"), PlistValue::string(QStringLiteral("left")));
        // This first flush leaves a small file to protect; its domain ends with the block, before
        // the second one opens the same file.
        QVERIFY(domain.flush(nullptr));
    }
    // The exact bytes the failed flush must leave in place.
    const QByteArray before = readFile(file);
    PlistFileDockPreferenceDomain domain(file);
    domain.synchronize();
    // Larger than the limit, small enough to wait in the file's buffer until the end.
    domain.setValue(QStringLiteral("note"),
                    PlistValue::string(QString(8 * 1024, QLatin1Char('x'))));

    // Ignoring SIGXFSZ makes a write past RLIMIT_FSIZE fail with an error instead of ending the
    // process with that signal.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit unlimited{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &unlimited), 0);
    rlimit limited = unlimited;
    // Only the soft limit drops, to 4 KiB, half the size of the 8 KiB note; the hard limit stays,
    // so the old soft limit can be set back.
    limited.rlim_cur = 4 * 1024;
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
    QString error;
    const bool flushed = domain.flush(&error);
    // The limit and the signal are put back before the result is checked, so a failing check does
    // not leave them in force for later tests.
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &unlimited), 0);
    std::signal(SIGXFSZ, previous);

    QVERIFY(!flushed);
    QVERIFY2(error.contains(file), qPrintable(error));
    // The file is byte for byte what it was before the flush.
    QCOMPARE(readFile(file), before);
}

void TestPlistFileDomain::preferencesPathFollowsTheEnvironment() {
    // qgetenv() returns a null array for an unset variable and an empty one for a variable set to
    // nothing; restore() below relies on that to put back exactly what was there.
    const QByteArray savedChoice = qgetenv("MOORVANE_DOCK_PLIST");
    const QByteArray savedConfig = qgetenv("XDG_CONFIG_HOME");
    const QString config = path(QStringLiteral("config"));
    // Points the configuration folder into the test's own folder, so the fallback path is known in
    // advance.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    const QString fallback = config + QStringLiteral("/moorvane/com.apple.dock.plist");

    qputenv("MOORVANE_DOCK_PLIST", "/tmp/elsewhere/dock.plist");
    // A variable that is set is used as given.
    QCOMPARE(PlatformPaths::dockPreferencesPath(), QStringLiteral("/tmp/elsewhere/dock.plist"));
    // Set but empty counts as not set, so the fallback under the configuration folder is used.
    qputenv("MOORVANE_DOCK_PLIST", "");
    QCOMPARE(PlatformPaths::dockPreferencesPath(), fallback);
    qunsetenv("MOORVANE_DOCK_PLIST");
    QCOMPARE(PlatformPaths::dockPreferencesPath(), fallback);

    const auto restore = [](const char *name, const QByteArray &saved) {
        if (saved.isNull()) {
            qunsetenv(name);
        } else {
            qputenv(name, saved);
        }
    };
    restore("MOORVANE_DOCK_PLIST", savedChoice);
    restore("XDG_CONFIG_HOME", savedConfig);
}

MOORVANE_TEST_GUILESS_MAIN(TestPlistFileDomain)
#include "tst_plist_file_domain.moc"
