#pragma once

#include "platform/linux/plank/PlankBus.h"

#include <QDBusServiceWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace moorvane {

// Starts a Plank dock again after it quit, detached so that it outlives Moorvane, and watches,
// a bounded while, for it to take its name on the bus and list the applications written:
// with the bus's signals and timers, so that the windows go on drawing and answering
// meanwhile. Deletes itself once it has said how it ended; ends silently with its parent.
class PlankRestart : public QObject {
    Q_OBJECT

public:
    enum class Outcome {
        // Plank lists the applications written, in their order.
        shows,
        // Plank came back but lists other applications than those written.
        differs,
        // Plank did not take its name on the bus within the bound.
        didNotReturn,
        // Plank could not be started at all.
        notStarted,
    };
    using Done = std::function<void(Outcome)>;

    static constexpr const char *program = "plank";
    static constexpr std::chrono::milliseconds retryInterval{50};

    // `expected`: the launcher URIs of the applications written, in order.
    static void start(QObject *parent, const PlankBus &bus, const QStringList &expected,
                      const Done &done);

private:
    PlankRestart(QObject *parent, const PlankBus &bus, const QStringList &expected,
                 const Done &done);
    void launch();
    void ask();
    void finish(Outcome outcome);

    PlankBus m_bus;
    QStringList m_expected;
    Done m_done;
    QDBusServiceWatcher m_watcher;
    QTimer m_bound;
    QTimer m_retry;
    bool m_launched = false;
    bool m_cameBack = false;
    bool m_finished = false;
};

} // namespace moorvane
