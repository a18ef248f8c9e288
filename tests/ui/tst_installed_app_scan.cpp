/*
 * Checks that InstalledAppScan lists apps away from the calling thread and hands the list back
 * through `finished` on the caller's thread, using a fake scanner that can be held partway through
 * a scan and then released. Each test calls `hold()` before `start()` so the scan is still running
 * while the test inspects it, then calls `release()`. The fake reports what it saw through
 * `waitForStart`, `threads` and `finishedScans`. The second test starts a new scan while the first
 * is held and expects only the newer list to be emitted. The third destroys the scan object
 * mid-scan and checks that the worker keeps the shared scanner alive until the scan ends.
 */
#include "fakes/FakeInstalledAppScanner.h"
#include "support/TestRegistry.h"
#include "ui/icons/InstalledAppScan.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>

using moorvane::InstalledAppScan;
using moorvane::fakes::FakeInstalledAppScanner;
using moorvane::platform::InstalledApp;

namespace {

// Two apps, the second with no bundle identifier (std::nullopt), so comparing the delivered list
// also covers an app without one.
const QList<InstalledApp> firstList{
    {QStringLiteral("Notes"), QStringLiteral("/Applications/Notes.app"),
     QStringLiteral("com.apple.Notes")},
    {QStringLiteral("Tool"), QStringLiteral("/Applications/Suite/Tool.app"), std::nullopt}};
// A different one-app list, swapped in with setApps so a later scan's result can be told apart
// from the first.
const QList<InstalledApp> secondList{{QStringLiteral("Safari"),
                                      QStringLiteral("/Applications/Safari.app"),
                                      QStringLiteral("com.apple.Safari")}};

} // namespace

class TestInstalledAppScan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void theListArrivesOnTheCallersThread();
    void onlyTheNewestScanArrives();
    void aScanOutlivesItsWindow();
};

void TestInstalledAppScan::theListArrivesOnTheCallersThread() {
    const auto scanner = std::make_shared<FakeInstalledAppScanner>(firstList);
    // Held before start so the scan stops inside the fake, letting the test see it running before
    // any result exists.
    scanner->hold();
    InstalledAppScan scan(scanner);
    QList<QThread *> deliveredOn;
    // Records the thread each emission runs on; the check further down expects exactly one entry,
    // the test's own thread.
    connect(&scan, &InstalledAppScan::finished, this,
            [&deliveredOn] { deliveredOn.append(QThread::currentThread()); });
    // The spy keeps each emission's arguments; the first argument is the app list wrapped in a
    // QVariant.
    QSignalSpy finished(&scan, &InstalledAppScan::finished);

    scan.start();
    // start() came back while the scan is held on its way: the caller did not wait for it.
    QVERIFY(scanner->waitForStart());
    // Still running because the fake has not been released.
    QVERIFY(scan.isRunning());
    QCOMPARE(finished.count(), 0);

    scanner->release();
    QTRY_COMPARE(finished.count(), 1);
    // The outer constFirst is the first emission and the inner one is its first argument,
    // unwrapped back into the list.
    QCOMPARE(finished.constFirst().constFirst().value<QList<InstalledApp>>(), firstList);
    QCOMPARE(deliveredOn, QList<QThread *>{QThread::currentThread()});
    // The fake records the thread of each listing call; one call, made off the test thread, shows
    // the work ran on a worker.
    QCOMPARE(scanner->threads().size(), 1);
    QVERIFY(scanner->threads().constFirst() != QThread::currentThread());
    // Running clears once the result has been delivered.
    QVERIFY(!scan.isRunning());

    // Every start lists afresh.
    scanner->setApps(secondList);
    // A second start with no hold must pick up the list set just before it, not a cached one.
    scan.start();
    QTRY_COMPARE(finished.count(), 2);
    QCOMPARE(finished.constLast().constFirst().value<QList<InstalledApp>>(), secondList);
}

void TestInstalledAppScan::onlyTheNewestScanArrives() {
    const auto scanner = std::make_shared<FakeInstalledAppScanner>(firstList);
    scanner->hold();
    InstalledAppScan scan(scanner);
    QSignalSpy finished(&scan, &InstalledAppScan::finished);

    scan.start();
    // The first scan is now blocked in the fake, so the second start overlaps it.
    QVERIFY(scanner->waitForStart());
    scanner->setApps(secondList);
    scan.start();
    // Both scans are inside the fake at once; release lets both run to the end.
    QVERIFY(scanner->waitForStart());
    scanner->release();

    // Both scans finished in the fake, yet the spy may count only one emission.
    QTRY_COMPARE(scanner->finishedScans(), 2);
    QTRY_COMPARE(finished.count(), 1);
    // Flushes any queued delivery, so a late result from the older scan would show up in the count
    // below.
    QCoreApplication::processEvents();
    QCOMPARE(finished.count(), 1);
    // The one result kept is from the newer scan.
    QCOMPARE(finished.constFirst().constFirst().value<QList<InstalledApp>>(), secondList);
}

void TestInstalledAppScan::aScanOutlivesItsWindow() {
    auto scanner = std::make_shared<FakeInstalledAppScanner>(firstList);
    scanner->hold();
    {
        // Leaving this scope destroys the scan while its worker is still held in the fake.
        InstalledAppScan scan(scanner);
        scan.start();
        QVERIFY(scanner->waitForStart());
    }
    // The worker still holds the scanner it was given.
    QVERIFY(scanner.use_count() > 1);
    scanner->release();
    // Waits on the global pool so the released worker finishes before the counts are read.
    QThreadPool::globalInstance()->waitForDone();
    QCOMPARE(scanner->finishedScans(), 1);
    // Back to one owner: the worker dropped its reference once the scan ended; 1L matches
    // use_count's long return type.
    QCOMPARE(scanner.use_count(), 1L);
}

MOORVANE_TEST_GUILESS_MAIN(TestInstalledAppScan)
#include "tst_installed_app_scan.moc"
