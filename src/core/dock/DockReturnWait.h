#pragma once

#include <QList>
#include <chrono>
#include <functional>

namespace moorvane {

// Waits, a bounded while, for the Dock to run again after it was ended. The windows go on
// drawing and answering meanwhile: with an application object the wait runs its event loop;
// a one-shot command, which has none and shows nothing, sleeps between looks.
class DockReturnWait {
public:
    // How long a restarted Dock may take to come back before Moorvane says it did not.
    static constexpr std::chrono::milliseconds bound{5000};
    static constexpr std::chrono::milliseconds pollInterval{50};

    // True as soon as runningDocks() names a process that is not in `ended`; false when none
    // did within the bound.
    static bool forNewDock(const std::function<QList<qint64>()> &runningDocks,
                           const QList<qint64> &ended);
};

} // namespace moorvane
