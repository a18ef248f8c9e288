#pragma once

#include "core/automation/CapturedDock.h"
#include "core/automation/DockEntity.h"
#include "core/store/StoreResult.h"
#include "core/switching/SwitchPreviewReport.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace moorvane {

struct DockLibrary;
class DockLibraryStore;

namespace platform {
class Workspace;
}

// What automations and the command line can do with docks besides switching them, whatever
// carries the request to the process that holds the library: the bus calls these in the
// running application, and the command line calls them in its own process when none runs.
// Each is written here once; switches go to DockSwitcher, like every other switch. It keeps
// nothing of its own. Main thread only; the transport hops there first.
class DockIntents {
public:
    DockIntents(DockLibraryStore &store, const platform::Workspace &workspace);

    // What switching to the dock, or to the next dock, would do; none when there is no such
    // dock. Nothing is saved, written or asked, and unsaved edits stay unsaved.
    std::optional<SwitchPreviewReport> previewDock(const QUuid &id) const;
    std::optional<SwitchPreviewReport> previewNextDock() const;

    // The active dock's name while the Dock shows it; empty when there is no active dock or
    // the Dock was changed by hand since it was applied.
    QString currentDockName();
    // The same, from a library and a live signature read without the store.
    static QString currentDockName(const DockLibrary &library, const QString &liveSignature);
    // What the status and list reports hold now.
    QJsonObject statusReport();
    QJsonArray listReport() const;

    // A new dock of what the Dock shows, recorded as the active dock without writing to it.
    StoreResult<CapturedDock> captureDock(const QString &name);
    // Adds the docks of a dock or library file's contents; fileName names it in messages.
    StoreResult<QList<DockEntity>> importDocks(const QByteArray &contents, const QString &fileName);

    // The docks with these ids, in the order asked for; ids that name no dock are left out.
    QList<DockEntity> entities(const QList<QUuid> &ids) const;
    // Every dock, in the library's order.
    QList<DockEntity> suggestedEntities() const;

private:
    DockLibraryStore &m_store;
    const platform::Workspace &m_workspace;
};

} // namespace moorvane
