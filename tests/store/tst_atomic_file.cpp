// Saving a file whole or not at all: a write that fails part-way (a full disk, a file-size
// limit) must leave the file as it was and say so; and Moorvane's own files are never written
// through a link.

#include "core/store/AtomicFile.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace moorvane;

class AtomicFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // As on a full disk: the system refuses the bytes past a limit, with an error. Moorvane's
    // own files (a private write) also say the system's reason rather than "Unknown error" and
    // leave nothing of the new file behind.
    void aWriteThatFailsPartWayKeepsTheOriginal_data() {
        QTest::addColumn<bool>("privateWrite");
        QTest::addColumn<int>("size");
        for (const bool privateWrite : {false, true}) {
            const char *writer = privateWrite ? "private" : "export";
            // Small enough to wait in the file's buffer until the end, or written at once.
            QTest::addRow("%s, buffered", writer) << privateWrite << 10 * 1024;
            QTest::addRow("%s, direct", writer) << privateWrite << 1024 * 1024;
        }
    }

    void aWriteThatFailsPartWayKeepsTheOriginal() {
        QFETCH(bool, privateWrite);
        QFETCH(int, size);
        const auto write = privateWrite ? &AtomicFile::writePrivate : &AtomicFile::write;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("library.json"));
        QVERIFY(write(path, QByteArray("original"), nullptr));

        const auto previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_FSIZE, &before), 0);
        rlimit limited = before;
        limited.rlim_cur = 4 * 1024;
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limited), 0);
        QString error;
        const bool written = write(path, QByteArray(size, 'x'), &error);
        QCOMPARE(::setrlimit(RLIMIT_FSIZE, &before), 0);
        std::signal(SIGXFSZ, previous);

        QVERIFY(!written);
        QVERIFY(!error.isEmpty());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("original"));
        if (privateWrite) {
            QCOMPARE(error, QString::fromLocal8Bit(std::strerror(EFBIG)));
            QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden),
                     QStringList{QStringLiteral("library.json")});
        }
    }

    // Moorvane's own files: a link in their place (planted, or made by the person) is never
    // written through, and what is created is the owner's alone whatever the umask.
    void privateWritesNeverFollowALink_data() {
        QTest::addColumn<QString>("inPlace");
        QTest::addColumn<bool>("written");
        QTest::addColumn<uint>("mode");
        QTest::newRow("nothing") << QStringLiteral("nothing") << true << 0600U;
        QTest::newRow("a file of the person's mode")
            << QStringLiteral("file 0644") << true << 0644U;
        QTest::newRow("a link to a file") << QStringLiteral("link") << false << 0U;
        QTest::newRow("a dangling link") << QStringLiteral("dangling link") << false << 0U;
    }

    void privateWritesNeverFollowALink() {
        QFETCH(QString, inPlace);
        QFETCH(bool, written);
        QFETCH(uint, mode);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("library.json"));
        const QString target = folder.filePath(QStringLiteral("elsewhere"));
        if (inPlace == QLatin1String("file 0644")) {
            QVERIFY(AtomicFile::write(path, QByteArray("original"), nullptr));
            QCOMPARE(::chmod(QFile::encodeName(path).constData(), 0644), 0);
        } else if (inPlace == QLatin1String("link")) {
            QVERIFY(AtomicFile::write(target, QByteArray("original"), nullptr));
            QVERIFY(QFile::link(target, path));
        } else if (inPlace == QLatin1String("dangling link")) {
            QVERIFY(QFile::link(target, path));
        }

        const mode_t previous = ::umask(0);
        QString error;
        const bool ok = AtomicFile::writePrivate(path, QByteArray("new"), &error);
        ::umask(previous);

        QCOMPARE(ok, written);
        struct stat info {};
        QCOMPARE(::lstat(QFile::encodeName(path).constData(), &info), 0);
        if (written) {
            QCOMPARE(uint(info.st_mode & 0777), mode);
            QFile file(path);
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("new"));
        } else {
            QVERIFY2(error.contains(QStringLiteral("symbolic link")), qPrintable(error));
            QVERIFY(S_ISLNK(info.st_mode));
            QFile file(target);
            QCOMPARE(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(),
                     inPlace == QLatin1String("link") ? QByteArray("original") : QByteArray());
            QCOMPARE(QFileInfo::exists(target), inPlace == QLatin1String("link"));
        }
    }
};

MOORVANE_TEST_GUILESS_MAIN(AtomicFileTest)
#include "tst_atomic_file.moc"
