#pragma once

#include "cli/DockActions.h"
#include "core/automation/DockIntents.h"
#include "core/switching/SwitchRequest.h"

#include <QCoreApplication>
#include <memory>

namespace moorvane {

class DockLibraryStore;
class DockSwitcher;
namespace platform {
class Workspace;
}

// The actions in this process, on a store it holds the lock of. Switches show no notice: the
// command prints what happened.
class LocalDockActions final : public DockActions {
public:
    LocalDockActions(DockLibraryStore &store, DockSwitcher &switcher,
                     const platform::Workspace &workspace);
    ~LocalDockActions() override;

    StoreResult<QList<DockEntity>> docks() override;
    SwitchOutcome useDock(const QUuid &id) override;
    DockReference::Switch useDockNamed(const QString &dock) override;
    SwitchOutcome useNextDock() override;
    std::optional<SwitchOutcome> focusChanged(const std::optional<QUuid> &dock) override;
    StoreResult<CapturedDock> captureDock(const QString &name) override;
    StoreResult<QList<DockEntity>> importDocks(const QByteArray &contents,
                                               const QString &fileName) override;
    StoreResult<RestoredBackup> restoreBackup(const QString &name) override;

private:
    // The command has nothing else to do meanwhile: it runs the event loop, which drives the
    // switch's wait for the Dock, until the switch has ended.
    SwitchOutcome switchAndWait(const SwitchRequest &request);

    DockSwitcher &m_switcher;
    DockIntents m_intents;
    // A one-shot command has no application object until something needs an event loop.
    std::unique_ptr<QCoreApplication> m_application;
};

} // namespace moorvane
