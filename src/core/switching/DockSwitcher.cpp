#include "core/switching/DockSwitcher.h"

#include "core/store/DockStore.h"
#include "core/switching/FocusRestorePlan.h"
#include "core/switching/SwitchNotice.h"

namespace moorvane {

DockSwitcher::DockSwitcher(DockStore &store, SwitchNotice *notice)
    : m_store(store)
    , m_notice(notice) {}

DockSwitcher::Outcome DockSwitcher::switchTo(const QUuid &profileID) {
    if (!m_store.library().profile(profileID)) {
        return Outcome::missing();
    }
    // A dialog shown during an apply runs the event loop, where a shortcut or a display change
    // can ask for another switch: it must not start inside the first, or the library would
    // record one dock while the Dock shows the other.
    if (m_store.isApplying()) {
        return Outcome::failed(Outcome::busyMessage);
    }
    // The user's edits must not be lost to the switch, but only stored docks are applied.
    m_store.saveDraftIfDirty();
    // Read again: saving may have renamed or changed the dock itself.
    const std::optional<DockProfile> dock = m_store.library().profile(profileID);
    if (!dock) {
        return Outcome::missing();
    }

    if (m_store.isProfileOnDock(profileID)) {
        // Restarting the Dock and quitting applications would only disturb the user.
        if (m_notice) {
            m_notice->showSwitchNotice(*dock);
        }
        return Outcome::alreadyActive();
    }

    m_store.apply(profileID, false);
    const std::optional<QString> &error = m_store.lastError();
    // What the check after the restart found is told, but the switch took.
    const bool hasError = error && !error->isEmpty() && *error != m_store.applyNotice();
    if (m_store.library().activeProfileID != profileID || hasError) {
        return Outcome::failedWith(error);
    }
    if (m_notice) {
        m_notice->showSwitchNotice(*dock);
    }
    return Outcome::switched(m_store.applyNotice());
}

std::optional<DockProfile> DockSwitcher::nextDock() const {
    return m_store.library().profileAfter(m_store.library().activeProfileID);
}

DockSwitcher::Outcome DockSwitcher::switchToNext() {
    const std::optional<DockProfile> next = nextDock();
    if (!next) {
        return Outcome::missing();
    }
    return switchTo(next->id);
}

DockSwitcher::Outcome DockSwitcher::focusDidSelect(const QUuid &profileID) {
    const DockLibrary &library = m_store.library();
    m_store.setFocusRestoreProfileID(FocusRestorePlan::restoreTarget(
        library.focusRestoreProfileID, library.activeProfileID, profileID));
    return switchTo(profileID);
}

DockSwitcher::Outcome DockSwitcher::focusDidEnd() {
    const std::optional<QUuid> restoreID = m_store.library().focusRestoreProfileID;
    if (!restoreID) {
        return Outcome::missing();
    }
    // Cleared first, so the dock is returned to once, whatever the switch does.
    m_store.setFocusRestoreProfileID(std::nullopt);
    if (!m_store.library().profile(*restoreID)) {
        return Outcome::missing();
    }
    return switchTo(*restoreID);
}

} // namespace moorvane
