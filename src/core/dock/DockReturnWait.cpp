/*
 * Polls a caller-supplied list of Dock process ids until one appears that was not among the ended
 * ones, or until the bound runs out. It looks once at once, then every poll interval. Without a
 * QCoreApplication it sleeps between looks; otherwise a timer drives a nested event loop, so
 * events keep being handled while it waits.
 */
#include "core/dock/DockReturnWait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>

namespace moorvane {

bool DockReturnWait::forNewDock(const std::function<QList<qint64>()> &runningDocks,
                                const QList<qint64> &ended) {
    // A process of the ended Dock may linger a moment after killall: only a new one counts.
    const auto returned = [&] {
        const QList<qint64> running = runningDocks();
        return std::any_of(running.cbegin(), running.cend(),
                           [&](qint64 pid) { return !ended.contains(pid); });
    };
    if (returned()) {
        return true;
    }
    // The deadline starts only after the first look has failed, so the bound counts from here.
    const QDeadlineTimer deadline(bound);
    if (!QCoreApplication::instance()) {
        while (!deadline.hasExpired()) {
            QThread::msleep(static_cast<unsigned long>(pollInterval.count()));
            if (returned()) {
                return true;
            }
        }
        return false;
    }
    bool back = false;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        back = returned();
        // The deadline is checked only on a tick. With a 5000 ms bound and 50 ms ticks, there are
        // about 100 looks before the loop gives up.
        if (back || deadline.hasExpired()) {
            loop.quit();
        }
    });
    poll.start(pollInterval);
    loop.exec();
    return back;
}

} // namespace moorvane
