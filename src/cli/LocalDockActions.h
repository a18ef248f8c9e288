#pragma once

#include "cli/DockActions.h"
#include "core/automation/DockIntents.h"
#include "core/switching/DockSwitcher.h"

namespace moorvane {

class DockStore;

// The actions in this process, on a store it holds the lock of. Switches show no notice: the
// command prints what happened.
class LocalDockActions final : public DockActions {
public:
    explicit LocalDockActions(DockStore &store);

    StoreResult<QList<DockEntity>> docks() override;
    SwitchReply useDock(const QUuid &id) override;
    SwitchReply useNextDock() override;
    std::optional<SwitchReply> focusChanged(const std::optional<QUuid> &dock) override;
    StoreResult<CapturedDock> captureDock(const QString &name) override;
    StoreResult<QList<DockEntity>> importDocks(const QByteArray &contents,
                                               const QString &fileName) override;
    StoreResult<RestoredBackup> restoreBackup(const QString &name) override;

private:
    DockSwitcher m_switcher;
    DockIntents m_intents;
};

} // namespace moorvane
