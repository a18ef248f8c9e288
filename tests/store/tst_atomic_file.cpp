// Saving a file whole or not at all: a write that fails part-way (a full disk, a file-size
// limit) must leave the file as it was and say so.

#include "core/store/AtomicFile.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>

using namespace moorvane;

class AtomicFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aWriteThatFailsPartWayKeepsTheOriginal_data() {
        QTest::addColumn<int>("size");
        // Small enough to wait in the file's buffer until the end, or written at once.
        QTest::newRow("buffered") << 10 * 1024;
        QTest::newRow("direct") << 1024 * 1024;
    }

    void aWriteThatFailsPartWayKeepsTheOriginal() {
        QFETCH(int, size);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("library.json"));
        QVERIFY(AtomicFile::write(path, QByteArray("original"), nullptr));

        // As on a full disk: the system refuses the bytes past a limit, with an error.
        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit limited = before;
        limited.rlim_cur = 4 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        QString error;
        const bool written = AtomicFile::write(path, QByteArray(size, 'x'), &error);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &before), 0);
        std::signal(SIGXFSZ, previous);

        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("original"));
    }
};

QTEST_GUILESS_MAIN(AtomicFileTest)
#include "tst_atomic_file.moc"
