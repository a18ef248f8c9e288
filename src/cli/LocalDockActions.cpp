#include "cli/LocalDockActions.h"

namespace moorvane {

LocalDockActions::LocalDockActions(DockStore &store)
    : m_switcher(store, nullptr)
    , m_intents(store, m_switcher) {}

StoreResult<QList<DockEntity>> LocalDockActions::docks() {
    return StoreResult<QList<DockEntity>>::success(m_intents.suggestedEntities());
}

SwitchReply LocalDockActions::useDock(const QUuid &id) {
    return m_intents.useDock(id);
}

SwitchReply LocalDockActions::useNextDock() {
    return m_intents.useNextDock();
}

std::optional<SwitchReply> LocalDockActions::focusChanged(const std::optional<QUuid> &dock) {
    return m_intents.focusChanged(dock);
}

StoreResult<CapturedDock> LocalDockActions::captureDock(const QString &name) {
    return m_intents.captureDock(name);
}

StoreResult<QList<DockEntity>> LocalDockActions::importDocks(const QByteArray &contents,
                                                             const QString &fileName) {
    return m_intents.importDocks(contents, fileName);
}

StoreResult<RestoredBackup> LocalDockActions::restoreBackup(const QString &name) {
    return m_intents.restoreBackup(name);
}

} // namespace moorvane
