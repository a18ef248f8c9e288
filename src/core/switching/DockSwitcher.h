#pragma once

#include "core/model/DockProfile.h"
#include "core/switching/DockSwitcherOutcome.h"

#include <QUuid>
#include <optional>

namespace moorvane {

class DockStore;
class SwitchNotice;

// Switches the active dock for everything that is not the editor: the shortcuts, the display
// rules, the automation actions and the Focus filter. It keeps nothing of its own: the active
// dock and the dock to return to after a Focus live in the library and change only through
// the store, so they survive a restart. Main thread only; every call runs to its end,
// including the Dock's restart, so two switches never interleave.
class DockSwitcher {
public:
    using Outcome = DockSwitcherOutcome;

    // Without a notice, switches are silent.
    DockSwitcher(DockStore &store, SwitchNotice *notice);

    // Saves pending edits, then applies the stored dock unless the Dock already shows it.
    Outcome switchTo(const QUuid &profileID);
    // The dock after the active one in the library's order, wrapping round; the first dock
    // when none is active; none with an empty library.
    std::optional<DockProfile> nextDock() const;
    // Switches to nextDock().
    Outcome switchToNext();
    // A Focus that brings this dock turned on: remembers the dock to return to, then switches.
    Outcome focusDidSelect(const QUuid &profileID);
    // The Focus turned off or brings no dock: returns to the remembered dock, once.
    Outcome focusDidEnd();

private:
    DockStore &m_store;
    SwitchNotice *m_notice;
};

} // namespace moorvane
