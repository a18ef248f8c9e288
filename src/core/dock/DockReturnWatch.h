#pragma once

#include <QList>
#include <QObject>
#include <QTimer>
#include <chrono>
#include <functional>

namespace moorvane {

// Watches, a bounded while, for the Dock to run again after it was ended, with a timer, so
// that the windows go on drawing and answering meanwhile. Deletes itself once it has said
// whether the Dock came back; ends silently with its parent.
class DockReturnWatch : public QObject {
    Q_OBJECT

public:
    // How long a restarted Dock may take to come back before Moorvane says it did not.
    static constexpr std::chrono::milliseconds bound{5000};
    static constexpr std::chrono::milliseconds pollInterval{50};

    using RunningDocks = std::function<QList<qint64>()>;
    using Done = std::function<void(bool cameBack)>;

    // Calls `done` with true as soon as runningDocks() names a process that is not in `ended`
    // (at once when one already does), with false when none did within the bound.
    static void start(QObject *parent, const RunningDocks &runningDocks, const QList<qint64> &ended,
                      const Done &done);

private:
    DockReturnWatch(QObject *parent, const RunningDocks &runningDocks, const QList<qint64> &ended,
                    const Done &done);
    bool returned() const;
    void look();

    RunningDocks m_runningDocks;
    QList<qint64> m_ended;
    Done m_done;
    QTimer m_poll;
    int m_looksLeft;
};

} // namespace moorvane
