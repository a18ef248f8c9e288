/*
 * Tests FileDisplaySource, which reads a JSON array of displays from a file and calls a change
 * handler when that file changes. The static parse is tested from a table of JSON texts; the other
 * tests write real files in a temporary folder that init makes fresh for each test and cleanup
 * removes. The watch tests attach listen, which counts handler calls in m_calls and keeps the list
 * read in m_seen, then change the file by replacing it or by rewriting it in place, and wait with
 * QTRY until the handler has seen the new list.
 */
#include "platform/linux/desktop/FileDisplaySource.h"
#include "support/DisplayPrinting.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <sys/stat.h>

using moorvane::FileDisplaySource;
using moorvane::platform::ConnectedDisplay;
using Displays = QList<ConnectedDisplay>;

// Needed for the Displays columns of the data tables, which hold lists of ConnectedDisplay values.
Q_DECLARE_METATYPE(moorvane::platform::ConnectedDisplay)

namespace {

// Holds the same vendor, model, serial and name as dellJson, so parsing that entry must compare
// equal to this value; lg mirrors lgJson the same way.
ConnectedDisplay dell() {
    return {4268, 41234, 123456, QStringLiteral("DELL U2720Q")};
}
ConnectedDisplay lg() {
    return {7789, 23305, 0, QStringLiteral("LG UltraFine")};
}

const QByteArray dellJson =
    R"({"vendor": 4268, "model": 41234, "serial": 123456, "name": "DELL U2720Q"})";
const QByteArray lgJson =
    R"({"vendor": 7789, "model": 23305, "serial": 0, "name": "LG UltraFine"})";

// Puts a comma before every entry but the first, which is told apart by json still being just "[":
// list({a, b}) gives "[a, b]" and list({}) gives "[]".
QByteArray list(std::initializer_list<QByteArray> entries) {
    QByteArray json = "[";
    for (const QByteArray &entry : entries)
        json += (json.size() > 1 ? ", " : "") + entry;
    return json + "]";
}

// Another copy of the file put in its place, as QSaveFile and most editors do.
bool replaceFile(const QString &path, const QByteArray &contents) {
    // The contents go to a separate file that commit renames over path, so path ends up naming a
    // new file; commit runs only if every byte was written.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() &&
           file.commit();
}

// The same file written again, as a shell redirection does.
bool rewriteFile(const QString &path, const QByteArray &contents) {
    // Truncates and writes through the same file, which keeps its identity, and creates the file
    // if path names nothing.
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(contents) == contents.size();
}

} // namespace

class TestFileDisplaySource : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void parse_data();
    void parse();
    void readsTheFile();
    void unreadableFiles_data();
    void unreadableFiles();
    void relativePathStaysPut();

    void seesEachChange();
    void seesFileAppearing();
    void stopsWithEmptyHandler();

private:
    QString path(const QString &name = QStringLiteral("displays.json")) const {
        return m_dir->filePath(name);
    }
    // Listens to the source as a display watcher would: what it reads whenever told.
    void listen(FileDisplaySource &source);

    // Held by pointer so init can make a new folder for each test and cleanup delete it, files
    // included, before the next one.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Tests note this before a change so that only calls made after it count.
    int m_calls = 0;
    Displays m_seen;
};

void TestFileDisplaySource::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_calls = 0;
    m_seen.clear();
}

void TestFileDisplaySource::cleanup() {
    m_dir.reset();
}

void TestFileDisplaySource::listen(FileDisplaySource &source) {
    // Reads the list inside the handler, so m_seen holds what the file contained when the call
    // came; source is captured by reference and lives as long as the handler it holds.
    source.setChangeHandler([this, &source] {
        ++m_calls;
        m_seen = source.connectedDisplays();
    });
}

void TestFileDisplaySource::parse_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<Displays>("expected");

    QTest::newRow("one") << list({dellJson}) << Displays{dell()};
    QTest::newRow("two, in file order") << list({lgJson, dellJson}) << Displays{lg(), dell()};
    // Duplicates stay; the list is not made unique.
    QTest::newRow("the same monitor twice")
        << list({dellJson, dellJson}) << Displays{dell(), dell()};
    QTest::newRow("none") << QByteArray("[]") << Displays{};
    // 4294967295 is the largest 32-bit value and must be kept whole; an empty name compares equal
    // to QString().
    QTest::newRow("extremes") << list({R"({"vendor": 0, "model": 4294967295,
                                          "serial": 4294967295, "name": ""})"})
                              << Displays{{0, 4294967295U, 4294967295U, QString()}};
    // JSON numbers carry no integer type, so whole values written as 4268.0 or 1.23456e5, which is
    // 123456, must be accepted.
    QTest::newRow("whole number written with a point")
        << list({R"({"vendor": 4268.0, "model": 41234, "serial": 1.23456e5,
                     "name": "DELL U2720Q"})"})
        << Displays{dell()};
    QTest::newRow("other members ignored")
        << list({R"({"name": "DELL U2720Q", "vendor": 4268, "model": 41234, "serial": 123456,
                     "note": "left desk", "size": [27, 16]})"})
        << Displays{dell()};
    QTest::newRow("unicode name")
        << list({R"({"vendor": 1, "model": 2, "serial": 3, "name": "Écran \u00e9 日本"})"})
        << Displays{{1, 2, 3, QStringLiteral("Écran é 日本")}};

    // Each broken row puts a good entry first, so the expected empty list shows that one bad entry
    // discards the whole file, not just itself.
    const auto broken = [](const char *entry) { return list({dellJson, QByteArray(entry)}); };
    QTest::newRow("empty file") << QByteArray() << Displays{};
    QTest::newRow("not JSON") << QByteArray("vendor=4268") << Displays{};
    // chopped(1) drops the closing bracket.
    QTest::newRow("cut short") << list({dellJson}).chopped(1) << Displays{};
    QTest::newRow("top level object") << dellJson << Displays{};
    // Only a bare top-level array counts; the same array under a member gives nothing.
    QTest::newRow("displays member") << "{\"displays\": " + list({dellJson}) + "}" << Displays{};
    QTest::newRow("top level number") << QByteArray("4268") << Displays{};
    QTest::newRow("entry not an object") << list({dellJson, "4268"}) << Displays{};
    QTest::newRow("string vendor")
        << broken(R"({"vendor": "4268", "model": 1, "serial": 1, "name": "x"})") << Displays{};
    QTest::newRow("negative model")
        << broken(R"({"vendor": 1, "model": -1, "serial": 1, "name": "x"})") << Displays{};
    QTest::newRow("fractional serial")
        << broken(R"({"vendor": 1, "model": 1, "serial": 1.5, "name": "x"})") << Displays{};
    // 4294967296 is one above the largest quint32.
    QTest::newRow("serial above 32 bits")
        << broken(R"({"vendor": 1, "model": 1, "serial": 4294967296, "name": "x"})") << Displays{};
    // 1e300 must be rejected, not converted into some number in range.
    QTest::newRow("vendor far too large")
        << broken(R"({"vendor": 1e300, "model": 1, "serial": 1, "name": "x"})") << Displays{};
    QTest::newRow("null vendor") << broken(
                                        R"({"vendor": null, "model": 1, "serial": 1, "name": "x"})")
                                 << Displays{};
    QTest::newRow("boolean model")
        << broken(R"({"vendor": 1, "model": true, "serial": 1, "name": "x"})") << Displays{};
    QTest::newRow("missing serial")
        << broken(R"({"vendor": 1, "model": 1, "name": "x"})") << Displays{};
    QTest::newRow("missing name") << broken(R"({"vendor": 1, "model": 1, "serial": 1})")
                                  << Displays{};
    QTest::newRow("numeric name") << broken(R"({"vendor": 1, "model": 1, "serial": 1, "name": 7})")
                                  << Displays{};
}

void TestFileDisplaySource::parse() {
    QFETCH(QByteArray, json);
    QFETCH(Displays, expected);
    QCOMPARE(FileDisplaySource::parse(json), expected);
}

void TestFileDisplaySource::readsTheFile() {
    QVERIFY(replaceFile(path(), list({dellJson, lgJson})));
    const FileDisplaySource source(path());
    QCOMPARE(source.connectedDisplays(), (Displays{dell(), lg()}));
    // Read afresh at every look.
    QVERIFY(rewriteFile(path(), list({lgJson})));
    QCOMPARE(source.connectedDisplays(), Displays{lg()});
}

void TestFileDisplaySource::unreadableFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Displays>("expected");

    QTest::newRow("missing") << "missing" << Displays{};
    QTest::newRow("a folder") << "folder" << Displays{};
    // A pipe no one writes to would block the read for ever.
    QTest::newRow("a pipe") << "pipe" << Displays{};
    QTest::newRow("one byte over the limit") << "over" << Displays{};
    // The boundary pair: a file of exactly maximumFileSize bytes is still read, and one byte more
    // gives nothing.
    QTest::newRow("exactly the limit") << "limit" << Displays{dell()};
}

void TestFileDisplaySource::unreadableFiles() {
    QFETCH(QString, kind);
    QFETCH(Displays, expected);
    const QString file = path();
    if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(file));
    } else if (kind == QLatin1String("pipe")) {
        // A named pipe with no writer; connectedDisplays must still return, with no displays.
        QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    } else if (kind != QLatin1String("missing")) {
        // Valid JSON, so only the size can make it unreadable.
        const QByteArray json = list({dellJson});
        // The bool adds 1 only for "over"; trailing spaces pad the JSON to that size and keep it
        // valid, so a "limit" file of maximumFileSize bytes still parses.
        const qint64 size = FileDisplaySource::maximumFileSize + (kind == QLatin1String("over"));
        QVERIFY(replaceFile(file, json + QByteArray(size - json.size(), ' ')));
    }
    QCOMPARE(FileDisplaySource(file).connectedDisplays(), expected);
}

void TestFileDisplaySource::relativePathStaysPut() {
    QVERIFY(replaceFile(path(), list({dellJson})));
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));
    const FileDisplaySource source(QStringLiteral("displays.json"));
    QVERIFY(QDir::setCurrent(before));
    // The relative name was resolved against the folder current at construction, so the full path
    // stays in the temporary folder after the old folder is current again.
    QCOMPARE(source.filePath(), path());
    QCOMPARE(source.connectedDisplays(), Displays{dell()});
}

void TestFileDisplaySource::seesEachChange() {
    QVERIFY(replaceFile(path(), list({dellJson})));
    FileDisplaySource source(path());
    listen(source);
    QCOMPARE(source.connectedDisplays(), Displays{dell()});
    // Opened only in the fifth step, to keep the file replaced there alive.
    QFile heldOpen(path());

    // Each step leaves a different list, so a notice that came for an earlier step cannot
    // pass for this one once the handler has seen this step's list.
    const QList<std::pair<std::function<bool()>, Displays>> steps{
        {[&] {
             return replaceFile(path(), list({dellJson, lgJson}));
         },
         Displays{dell(), lg()}},
        // The file watch must follow the new file, or this write would go unseen.
        {[&] { return rewriteFile(path(), list({lgJson})); }, Displays{lg()}},
        {[&] {
             return replaceFile(path(), list({lgJson, dellJson}));
         },
         Displays{lg(), dell()}},
        {[&] { return replaceFile(path(), list({dellJson})); }, Displays{dell()}},
        // An old file someone still reads lives on under no name, and its watch with it.
        {[&] {
             return heldOpen.open(QIODevice::ReadOnly) &&
                    replaceFile(path(), list({lgJson, lgJson, lgJson}));
         },
         Displays{lg(), lg(), lg()}},
        {[&] {
             return rewriteFile(path(), list({dellJson, dellJson}));
         },
         Displays{dell(), dell()}},
        {[&] { return QFile::remove(path()); }, Displays{}},
        {[&] {
             return rewriteFile(path(), list({lgJson, lgJson}));
         },
         Displays{lg(), lg()}},
        {[&] { return rewriteFile(path(), "not json"); }, Displays{}},
        {[&] { return rewriteFile(path(), list({lgJson})); }, Displays{lg()}},
    };
    // Each pass saves the call count before its step; QTRY_VERIFY2 runs the event loop until the
    // handler has both run again and read this step's list, and names the step if it times out.
    for (qsizetype step = 0; step < steps.size(); ++step) {
        const int callsBefore = m_calls;
        QVERIFY(steps.at(step).first());
        QTRY_VERIFY2(m_calls > callsBefore && m_seen == steps.at(step).second,
                     qPrintable(QStringLiteral("step %1").arg(step)));
    }
}

void TestFileDisplaySource::seesFileAppearing() {
    // Built before the file exists, so the watch starts on a path with no file behind it.
    FileDisplaySource source(path());
    listen(source);
    QCOMPARE(source.connectedDisplays(), Displays{});
    QVERIFY(replaceFile(path(), list({dellJson})));
    QTRY_COMPARE(m_seen, Displays{dell()});
    // Watched from now on as a file of its own.
    QVERIFY(rewriteFile(path(), list({lgJson})));
    QTRY_COMPARE(m_seen, Displays{lg()});
}

void TestFileDisplaySource::stopsWithEmptyHandler() {
    QVERIFY(replaceFile(path(), list({dellJson})));
    FileDisplaySource source(path());
    listen(source);
    QVERIFY(replaceFile(path(), list({lgJson})));
    QTRY_COMPARE(m_seen, Displays{lg()});
    // An empty handler stops notices to this source; calls keeps the count as it stood then.
    source.setChangeHandler({});
    const int calls = m_calls;
    QVERIFY(replaceFile(path(), list({dellJson})));
    // Another source of the same file hears the change: by then this one would have too.
    FileDisplaySource witness(path());
    bool witnessed = false;
    witness.setChangeHandler([&] { witnessed = true; });
    QVERIFY(replaceFile(path(), list({lgJson})));
    QTRY_VERIFY(witnessed);
    // Runs events still queued, so that a late call to the cleared handler would land before the
    // count is checked.
    QCoreApplication::processEvents();
    QCOMPARE(m_calls, calls);
}

MOORVANE_TEST_GUILESS_MAIN(TestFileDisplaySource)
#include "tst_file_display_source.moc"
