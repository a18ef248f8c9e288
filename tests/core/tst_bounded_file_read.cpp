// The one way files that others may have put in place are read: regular files only, within a
// size limit, never waiting on a pipe.

#include "files/BoundedFileRead.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

using namespace moorvane;

// Registered so the status enum can be a data column and be compared by `QCOMPARE`.
Q_DECLARE_METATYPE(moorvane::BoundedFileRead::Status)

class TestBoundedFileRead : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void whatIsRead_data();
    void whatIsRead();
    void problemsNameTheFile_data();
    void problemsNameTheFile();

private:
    // Shared by every row; each row puts its file at a name taken from its data tag.
    QTemporaryDir m_folder;
};

namespace {

// With a limit of 1024, the rows at 1024 and 1025 bytes check the boundary: the limit itself is
// read, and one byte more is `tooLarge`.
constexpr qint64 limit = 1024;

// Writes `size` bytes of 'x', replacing any earlier content.
void writeFile(const QString &path, qint64 size) {
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray(size, 'x'));
    }
}

} // namespace

void TestBoundedFileRead::whatIsRead_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<BoundedFileRead::Status>("status");
    // Compared only for rows whose status is `read`.
    QTest::addColumn<qint64>("size"); // read, when status is read
    using Status = BoundedFileRead::Status;

    QTest::newRow("a regular file") << QStringLiteral("file 10") << Status::read << qint64(10);
    QTest::newRow("an empty file") << QStringLiteral("file 0") << Status::read << qint64(0);
    QTest::newRow("exactly the limit") << QStringLiteral("file 1024") << Status::read << limit;
    QTest::newRow("one byte more") << QStringLiteral("file 1025") << Status::tooLarge << qint64(0);
    QTest::newRow("a link to a regular file")
        << QStringLiteral("link to file") << Status::read << qint64(10);
    QTest::newRow("missing") << QStringLiteral("missing") << Status::missing << qint64(0);
    QTest::newRow("a dangling link")
        << QStringLiteral("dangling link") << Status::missing << qint64(0);
    QTest::newRow("a folder") << QStringLiteral("folder") << Status::folder << qint64(0);
    QTest::newRow("a pipe without a writer")
        << QStringLiteral("pipe") << Status::notRegularFile << qint64(0);
    QTest::newRow("a link to /dev/zero")
        << QStringLiteral("link to /dev/zero") << Status::notRegularFile << qint64(0);
    QTest::newRow("/dev/null") << QStringLiteral("/dev/null") << Status::notRegularFile
                               << qint64(0);
    // Told from its size alone, at once: nothing of it is read.
    QTest::newRow("a link to a 64 GiB file")
        << QStringLiteral("link to huge file") << Status::tooLarge << qint64(0);
    // Files whose size says nothing of what they hold (0 in /proc) are read to their end all
    // the same, and still only up to the limit.
    QTest::newRow("a file whose size says 0")
        << QStringLiteral("/proc/sys/kernel/ostype") << Status::read << qint64(6);
    // This file reports a size of 0 yet runs beyond 1024 bytes, so it is `tooLarge` once the limit
    // is passed while reading.
    QTest::newRow("a file whose size says 0, beyond the limit")
        << QStringLiteral("/proc/self/maps") << Status::tooLarge << qint64(0);
    QTest::newRow("a link to a folder")
        << QStringLiteral("link to folder") << Status::folder << qint64(0);
    // A link to itself cannot be resolved (the system reports a loop), so it reads as `failed`,
    // not `missing`.
    QTest::newRow("a link to itself") << QStringLiteral("link loop") << Status::failed << qint64(0);
}

void TestBoundedFileRead::whatIsRead() {
    QFETCH(QString, kind);
    QFETCH(BoundedFileRead::Status, status);
    QFETCH(qint64, size);
    QVERIFY(m_folder.isValid());
    // Slashes in tags such as "a link to /dev/zero" become underscores, so each tag names one file
    // inside the folder.
    const QString path = m_folder.filePath(
        QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char('/'), QLatin1Char('_')));
    if (kind.startsWith(QLatin1String("file "))) {
        // The number after "file " is the size to write, e.g. "file 1025" writes 1025 bytes.
        writeFile(path, kind.mid(5).toLongLong());
    } else if (kind == QLatin1String("link to file")) {
        writeFile(path + QStringLiteral(".target"), 10);
        QVERIFY(QFile::link(path + QStringLiteral(".target"), path));
    } else if (kind == QLatin1String("dangling link")) {
        QVERIFY(QFile::link(path + QStringLiteral(".gone"), path));
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkpath(path));
    } else if (kind == QLatin1String("pipe")) {
        // A FIFO with no writer would block an ordinary open for reading. The row returning with
        // `notRegularFile` shows the type is checked without waiting.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    } else if (kind == QLatin1String("link to /dev/zero")) {
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    } else if (kind == QLatin1String("link to huge file")) {
        // Sparse: it takes no room on the disk.
        QFile huge(path + QStringLiteral(".target"));
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // Resizing makes a 64 GiB sparse file, which the read must refuse from its reported size.
        QVERIFY(huge.resize(qint64(64) * 1024 * 1024 * 1024));
        QVERIFY(QFile::link(huge.fileName(), path));
    } else if (kind == QLatin1String("link to folder")) {
        QVERIFY(QDir().mkpath(path + QStringLiteral(".target")));
        QVERIFY(QFile::link(path + QStringLiteral(".target"), path));
    } else if (kind == QLatin1String("link loop")) {
        QVERIFY(QFile::link(path, path));
    }
    // Kinds starting with '/' are system paths read as they stand; every other kind reads the path
    // set up above.
    const QString target = kind.startsWith(QLatin1Char('/')) ? kind : path;

    const BoundedFileRead::Result read = BoundedFileRead::read(target, limit);
    QCOMPARE(read.status, status);
    QCOMPARE(read.ok(), status == BoundedFileRead::Status::read);
    // `ok()` holds only for `read`, and bytes are present exactly when `ok()` holds.
    QCOMPARE(read.bytes.has_value(), read.ok());
    if (read.ok()) {
        QCOMPARE(read.bytes->size(), size);
    }
}

void TestBoundedFileRead::problemsNameTheFile_data() {
    QTest::addColumn<BoundedFileRead::Status>("status");
    QTest::addColumn<QString>("expected");
    using Status = BoundedFileRead::Status;
    // A successful read has no problem, so its text is empty.
    QTest::newRow("read") << Status::read << QString();
    QTest::newRow("folder") << Status::folder
                            << QStringLiteral("\u201Cx.json\u201D is a folder, not a file");
    QTest::newRow("not a regular file")
        << Status::notRegularFile
        << QStringLiteral("\u201Cx.json\u201D is not a regular file (a pipe, device or socket), "
                          "so Moorvane did not read it");
    QTest::newRow("too large")
        << Status::tooLarge
        << QStringLiteral("\u201Cx.json\u201D is too large to read (the limit is 2 MB)");
    QTest::newRow("failed") << Status::failed
                            << QStringLiteral("Moorvane could not read \u201Cx.json\u201D: Denied");
}

void TestBoundedFileRead::problemsNameTheFile() {
    QFETCH(BoundedFileRead::Status, status);
    QFETCH(QString, expected);
    // Built by hand: the given status, no bytes, the error text "Denied", which only the failed
    // message quotes, and a limit of 2 mebibytes.
    const BoundedFileRead::Result result{status, std::nullopt, QStringLiteral("Denied"),
                                         2 * BoundedFileRead::mebibyte};
    QCOMPARE(result.problem(QStringLiteral("x.json")), expected);
}

MOORVANE_TEST_GUILESS_MAIN(TestBoundedFileRead)
#include "tst_bounded_file_read.moc"
