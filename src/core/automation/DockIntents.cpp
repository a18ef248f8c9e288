#include "core/automation/DockIntents.h"

#include "core/store/DockStore.h"
#include "core/switching/DockSwitcher.h"

namespace moorvane {

DockIntents::DockIntents(DockStore &store, DockSwitcher &switcher)
    : m_store(store)
    , m_switcher(switcher) {}

std::optional<DockIntentError> DockIntents::useDock(const QUuid &id) {
    return errorFor(m_switcher.switchTo(id));
}

std::optional<DockIntentError> DockIntents::errorFor(const DockSwitcherOutcome &outcome) {
    switch (outcome.kind()) {
    case DockSwitcherOutcome::Kind::switched:
    case DockSwitcherOutcome::Kind::alreadyActive:
        return std::nullopt;
    case DockSwitcherOutcome::Kind::missing:
        return DockIntentError::missing();
    case DockSwitcherOutcome::Kind::failed:
        return DockIntentError::failed(outcome.message());
    }
    return std::nullopt;
}

QString DockIntents::currentDockName() {
    const std::optional<QUuid> activeID = m_store.library().activeProfileID;
    if (!activeID || !m_store.isProfileOnDock(*activeID)) {
        return {};
    }
    const std::optional<DockProfile> active = m_store.library().profile(*activeID);
    return active ? active->name : QString();
}

void DockIntents::focusChanged(const std::optional<QUuid> &dock) {
    // A Focus brings no outcome to anyone: a dock that is gone or a failed apply leaves the
    // Dock as it was, and the store has shown its own error.
    if (dock) {
        m_switcher.focusDidSelect(*dock);
    } else {
        m_switcher.focusDidEnd();
    }
}

QList<DockEntity> DockIntents::entities(const QList<QUuid> &ids) const {
    QList<DockEntity> found;
    for (const QUuid &id : ids) {
        if (const std::optional<DockProfile> dock = m_store.library().profile(id)) {
            found.append(DockEntity::from(*dock));
        }
    }
    return found;
}

QList<DockEntity> DockIntents::suggestedEntities() const {
    QList<DockEntity> all;
    for (const DockProfile &dock : m_store.library().profiles) {
        all.append(DockEntity::from(dock));
    }
    return all;
}

} // namespace moorvane
