#pragma once

#include "platform/InstalledAppScanner.h"

#include <QList>
#include <QSemaphore>
#include <QThread>
#include <atomic>
#include <mutex>

namespace moorvane::fakes {

// A scan that lists what the test says, on whichever thread calls it, and can be held at its
// start until the test lets it go.
class FakeInstalledAppScanner final : public platform::InstalledAppScanner {
public:
    explicit FakeInstalledAppScanner(const QList<platform::InstalledApp> &apps = {})
        : m_apps(apps) {}

    // What scans started from now on list.
    void setApps(const QList<platform::InstalledApp> &apps) {
        const std::lock_guard lock(m_lock);
        m_apps = apps;
    }
    // Scans started from now on wait in their first step for release().
    void hold() { m_held = true; }
    // Lets every waiting scan, and every later one, go on.
    void release() {
        m_held = false;
        m_gate.release(1000);
    }
    // Waits until a scan has started and taken its list; false after the timeout.
    bool waitForStart(int milliseconds = 5000) { return m_started.tryAcquire(1, milliseconds); }

    QList<platform::InstalledApp> blockingScan() const override {
        QList<platform::InstalledApp> apps;
        {
            const std::lock_guard lock(m_lock);
            apps = m_apps;
            m_threads.append(QThread::currentThread());
        }
        m_started.release();
        if (m_held) {
            m_gate.acquire();
        }
        ++m_finished;
        return apps;
    }

    QList<QThread *> threads() const {
        const std::lock_guard lock(m_lock);
        return m_threads;
    }
    int finishedScans() const { return m_finished; }

private:
    mutable std::mutex m_lock;
    QList<platform::InstalledApp> m_apps;
    mutable QList<QThread *> m_threads;
    std::atomic<bool> m_held{false};
    mutable QSemaphore m_gate;
    mutable QSemaphore m_started;
    mutable std::atomic<int> m_finished{0};
};

} // namespace moorvane::fakes
