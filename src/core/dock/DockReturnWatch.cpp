/*
 * Works as the non-blocking counterpart of the wait: a heap object polls the running Dock ids on a
 * timer, reports once through the done callback, then deletes itself. start looks once at once,
 * and when a new Dock already runs it reports true without ever starting the timer.
 */
#include "core/dock/DockReturnWatch.h"

#include <algorithm>

namespace moorvane {

DockReturnWatch::DockReturnWatch(QObject *parent, const RunningDocks &runningDocks,
                                 const QList<qint64> &ended, const Done &done)
    : QObject(parent)
    , m_runningDocks(runningDocks)
    , m_ended(ended)
    , m_done(done)
    , m_looksLeft(static_cast<int>(bound / pollInterval)) {
    m_poll.setInterval(pollInterval);
    connect(&m_poll, &QTimer::timeout, this, &DockReturnWatch::look);
}

void DockReturnWatch::start(QObject *parent, const RunningDocks &runningDocks,
                            const QList<qint64> &ended, const Done &done) {
    auto *watch = new DockReturnWatch(parent, runningDocks, ended, done);
    if (watch->returned()) {
        delete watch;
        done(true);
        return;
    }
    watch->m_poll.start();
}

bool DockReturnWatch::returned() const {
    // A process of the ended Dock may linger a moment after killall: only a new one counts.
    const QList<qint64> running = m_runningDocks();
    return std::any_of(running.cbegin(), running.cend(),
                       [this](qint64 pid) { return !m_ended.contains(pid); });
}

void DockReturnWatch::look() {
    const bool back = returned();
    if (!back && --m_looksLeft > 0) {
        return;
    }
    m_poll.stop();
    // The callback is copied out before deleteLater, so it stays valid even if done runs an event
    // loop that deletes this object.
    const Done done = m_done;
    deleteLater();
    done(back);
}

} // namespace moorvane
