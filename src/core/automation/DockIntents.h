#pragma once

#include "core/automation/DockEntity.h"
#include "core/automation/DockIntentError.h"
#include "core/switching/DockSwitcherOutcome.h"

#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace moorvane {

class DockStore;
class DockSwitcher;

// What automations can do with docks, whatever carries them to Moorvane: use a dock, ask for
// the dock on the Dock, follow a Focus, and look docks up. It keeps nothing of its own: the
// work is the switcher's and the store's, and the dock a Focus returns to lives in the
// library. Main thread only; the transport hops there before calling in.
class DockIntents {
public:
    DockIntents(DockStore &store, DockSwitcher &switcher);

    // Switches to the dock. A dock the Dock shows already counts as used.
    std::optional<DockIntentError> useDock(const QUuid &id);
    // What an automation reports for a switch's outcome: nothing when the dock is on the Dock.
    static std::optional<DockIntentError> errorFor(const DockSwitcherOutcome &outcome);
    // The active dock's name while the Dock shows it; empty when there is no active dock or
    // the Dock was changed by hand since it was applied.
    QString currentDockName();
    // A Focus turned on with this dock, or turned off or on without one. Never fails: the
    // store records and shows its own errors.
    void focusChanged(const std::optional<QUuid> &dock);

    // The docks with these ids, in the order asked for; ids that name no dock are left out.
    QList<DockEntity> entities(const QList<QUuid> &ids) const;
    // Every dock, in the library's order.
    QList<DockEntity> suggestedEntities() const;

private:
    DockStore &m_store;
    DockSwitcher &m_switcher;
};

} // namespace moorvane
