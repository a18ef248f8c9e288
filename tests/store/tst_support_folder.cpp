// Finding the support folder, including the carry-over from the product's earlier name.

#include "core/store/SupportFolder.h"
#include "support/FileContents.h"
#include "support/TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace moorvane;
using moorvane::testing::writeFile;

namespace {

// Gives "<missing>" for a file that cannot be opened, so an absent file compares directly with the
// table's "<missing>" entries.
QByteArray readFile(const QString &path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Each data row lays out files in a fresh temporary base folder, resolves the support folder
// there, then checks the listed files.
class SupportFolderTest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void carriesOverTheEarlierFolder_data() {
        // Files laid out before start-up, as relative path = contents ("" makes a folder).
        QTest::addColumn<QStringList>("before");
        // What must be there afterwards; "<missing>" for absent files.
        QTest::addColumn<QStringList>("after");

        // With no folder at all, resolve still answers the new path but creates no library.
        QTest::newRow("nothing yet")
            << QStringList{}
            << QStringList{QStringLiteral("Moorvane/library.json=<missing>"),
                           QStringLiteral("Wharfbook/library.json=<missing>")};
        QTest::newRow("only the earlier folder: moved whole")
            << QStringList{QStringLiteral("Wharfbook/library.json=old"),
                           QStringLiteral("Wharfbook/backups/dock-1.plist=b1")}
            << QStringList{QStringLiteral("Moorvane/library.json=old"),
                           QStringLiteral("Moorvane/backups/dock-1.plist=b1"),
                           QStringLiteral("Wharfbook/library.json=<missing>")};
        // The empty "Moorvane/" folder changes the move into a copy, so the earlier folder stays
        // as it was.
        QTest::newRow("new folder without library: copied, earlier kept")
            << QStringList{QStringLiteral("Wharfbook/library.json=old"),
                           QStringLiteral("Wharfbook/backups/dock-1.plist=b1"),
                           QStringLiteral("Moorvane/")}
            << QStringList{QStringLiteral("Moorvane/library.json=old"),
                           QStringLiteral("Moorvane/backups/dock-1.plist=b1"),
                           QStringLiteral("Wharfbook/library.json=old"),
                           QStringLiteral("Wharfbook/backups/dock-1.plist=b1")};
        // Because the new folder already has its own backups folder, the earlier backups are not
        // brought over; only library.json is.
        QTest::newRow("new folder with its own backups: only the library copied")
            << QStringList{QStringLiteral("Wharfbook/library.json=old"),
                           QStringLiteral("Wharfbook/backups/dock-1.plist=b1"),
                           QStringLiteral("Moorvane/backups/dock-2.plist=b2")}
            << QStringList{QStringLiteral("Moorvane/library.json=old"),
                           QStringLiteral("Moorvane/backups/dock-1.plist=<missing>"),
                           QStringLiteral("Moorvane/backups/dock-2.plist=b2"),
                           QStringLiteral("Wharfbook/library.json=old")};
        QTest::newRow("both have a library: the new one wins, the earlier is untouched")
            << QStringList{QStringLiteral("Wharfbook/library.json=old"),
                           QStringLiteral("Moorvane/library.json=new")}
            << QStringList{QStringLiteral("Moorvane/library.json=new"),
                           QStringLiteral("Wharfbook/library.json=old")};
        // A folder holding no library.json is not carried over, even when it has backups.
        QTest::newRow("earlier folder without a library is ignored")
            << QStringList{QStringLiteral("Wharfbook/backups/dock-1.plist=b1")}
            << QStringList{QStringLiteral("Moorvane/backups/dock-1.plist=<missing>"),
                           QStringLiteral("Wharfbook/backups/dock-1.plist=b1")};
    }

    void carriesOverTheEarlierFolder() {
        QFETCH(QStringList, before);
        QFETCH(QStringList, after);
        QTemporaryDir base;
        for (const QString &entry : before) {
            // Everything before the first '=' is the path. For "Wharfbook/library.json=old" the
            // path is "Wharfbook/library.json", and section 1 onward gives "old".
            const QString relative = entry.section(QLatin1Char('='), 0, 0);
            // A path ending in '/' is made as an empty folder; writeFile would otherwise create a
            // file under that name.
            if (relative.endsWith(QLatin1Char('/'))) {
                QDir().mkpath(base.filePath(relative));
            } else {
                // writeFile makes the parent folders, so "Wharfbook/backups/dock-1.plist" also
                // creates Wharfbook/backups.
                writeFile(base.filePath(relative), entry.section(QLatin1Char('='), 1).toUtf8());
            }
        }

        // Each row expects the new folder's path, whatever was there before.
        QCOMPARE(SupportFolder::resolve(base.path()), base.filePath(QStringLiteral("Moorvane")));

        // Only the listed paths are checked; other files in the base folder may exist without
        // failing the row.
        for (const QString &entry : after) {
            const QString relative = entry.section(QLatin1Char('='), 0, 0);
            QCOMPARE(readFile(base.filePath(relative)),
                     entry.section(QLatin1Char('='), 1).toUtf8());
        }
    }
};

MOORVANE_TEST_GUILESS_MAIN(SupportFolderTest)
#include "tst_support_folder.moc"
