// The library file's size limit is one for reading and writing: whatever a save accepts, the
// next start reads back, and a save past the limit leaves the file as it was and says why.

#include "core/json/LibraryCodec.h"
#include "core/store/LibraryFile.h"
#include "support/StoreRig.h"
#include "support/TestRegistry.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace moorvane;
using namespace moorvane::testing;

class LibraryFileTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void aSaveIsOnlyWhatTheNextStartReadsBack_data() {
        QTest::addColumn<qint64>("overLimit");
        QTest::newRow("well within") << qint64(-1000);
        QTest::newRow("just within") << qint64(-1);
        QTest::newRow("at the limit") << qint64(0);
        QTest::newRow("one byte over") << qint64(1);
        QTest::newRow("far over") << qint64(100'000);
    }

    void aSaveIsOnlyWhatTheNextStartReadsBack() {
        QFETCH(qint64, overLimit);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("library.json"));
        const DockLibrary before({dock(QStringLiteral("Before"), QStringLiteral("FF9F0A"))},
                                 std::nullopt, std::nullopt, std::nullopt);
        const QByteArray saved = LibraryCodec::encode(before);
        writeFile(path, saved);
        // A library whose encoding is the limit plus overLimit bytes, by the length of a name.
        const QByteArray empty = LibraryCodec::encode(DockLibrary(
            {dock(QString(), QStringLiteral("FF9F0A"))}, std::nullopt, std::nullopt, std::nullopt));
        const qint64 limit = empty.size() + 4000;
        const DockLibrary large(
            {dock(QString(4000 + overLimit, QLatin1Char('a')), QStringLiteral("FF9F0A"))},
            std::nullopt, std::nullopt, std::nullopt);
        QCOMPARE(qint64(LibraryCodec::encode(large).size()), limit + overLimit);
        const LibraryFile file(path, limit);

        QString error;
        const bool written = file.save(large, &error);

        QCOMPARE(written, overLimit <= 0);
        const LibraryFile::LoadResult loaded = file.load();
        QVERIFY2(loaded.problem.isEmpty(), qPrintable(loaded.problem));
        QVERIFY(loaded.library);
        QCOMPARE(*loaded.library, written ? large : before);
        if (!written) {
            QCOMPARE(readFile(path), saved);
            QVERIFY2(error.contains(QStringLiteral("more than")), qPrintable(error));
        }
    }
};

MOORVANE_TEST_GUILESS_MAIN(LibraryFileTest)
#include "tst_library_file.moc"
