/*
 * Runs the shared scanner's blocking scan on Qt's thread pool, then emits finished with the list
 * on this object's thread.
 */
#include "ui/icons/InstalledAppScan.h"

#include <QtConcurrent/QtConcurrentRun>

namespace moorvane {

InstalledAppScan::InstalledAppScan(std::shared_ptr<const platform::InstalledAppScanner> scanner,
                                   QObject *parent)
    : QObject(parent)
    , m_scanner(std::move(scanner)) {
    connect(&m_watcher, &QFutureWatcher<QList<platform::InstalledApp>>::finished, this,
            &InstalledAppScan::deliver);
}

void InstalledAppScan::start() {
    // The lambda holds its own copy of the shared pointer, so the scanner lives until the scan
    // returns; a null scanner gives an empty list.
    m_watcher.setFuture(QtConcurrent::run([scanner = m_scanner] {
        return scanner ? scanner->blockingScan() : QList<platform::InstalledApp>();
    }));
}

bool InstalledAppScan::isRunning() const {
    return m_watcher.isRunning();
}

void InstalledAppScan::deliver() {
    const QFuture<QList<platform::InstalledApp>> future = m_watcher.future();
    // A future that ends with no result gives an empty list.
    Q_EMIT finished(future.resultCount() > 0 ? future.result() : QList<platform::InstalledApp>());
}

} // namespace moorvane
