#pragma once

#include "platform/InstalledApp.h"
#include "platform/InstalledAppScanner.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <memory>

namespace moorvane {

// Lists the installed applications on Qt's thread pool, so that the window asking never waits
// for the disk, and hands the list back on the thread this object lives in. The scanner is
// shared with the worker: a scan outlives a window closed before it ends.
class InstalledAppScan final : public QObject {
    Q_OBJECT

public:
    explicit InstalledAppScan(std::shared_ptr<const platform::InstalledAppScanner> scanner,
                              QObject *parent = nullptr);

    // Returns at once. A scan still running goes on, but only the newest one's list arrives.
    void start();
    bool isRunning() const;

Q_SIGNALS:
    void finished(const QList<moorvane::platform::InstalledApp> &apps);

private:
    void deliver();

    std::shared_ptr<const platform::InstalledAppScanner> m_scanner;
    QFutureWatcher<QList<platform::InstalledApp>> m_watcher;
};

} // namespace moorvane
