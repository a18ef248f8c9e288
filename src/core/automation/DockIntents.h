#pragma once

#include "core/automation/CapturedDock.h"
#include "core/automation/DockEntity.h"
#include "core/automation/SwitchReply.h"
#include "core/store/RestoredBackup.h"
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
class DockStore;
class DockSwitcher;

// What automations and the command line can do with docks, whatever carries the request to
// the process that holds the library: the bus calls these in the running application, and the
// command line calls them in its own process when none runs. Each action is written here
// once. It keeps nothing of its own: the work is the switcher's and the store's, and the dock
// a Focus returns to lives in the library. Main thread only; the transport hops there first.
class DockIntents {
public:
    DockIntents(DockStore &store, DockSwitcher &switcher);

    // Switches to the dock. A dock the Dock shows already counts as used.
    SwitchReply useDock(const QUuid &id);
    // Switches to the dock after the active one, wrapping round.
    SwitchReply useNextDock();
    // A Focus turned on with this dock, or turned off or on without one. Missing, with nothing
    // recorded, for a dock that does not exist; nothing when there was nothing to do (no
    // dock to return to). A failed apply is reported, but a Focus has no one to tell: the bus
    // never fails for it, while the command line says so.
    std::optional<SwitchReply> focusChanged(const std::optional<QUuid> &dock);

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

    // Puts a backup of the Dock from the list back ("latest" the newest); see
    // DockStore::restoreBackup.
    StoreResult<RestoredBackup> restoreBackup(const QString &name);

    // The docks with these ids, in the order asked for; ids that name no dock are left out.
    QList<DockEntity> entities(const QList<QUuid> &ids) const;
    // Every dock, in the library's order.
    QList<DockEntity> suggestedEntities() const;

private:
    DockStore &m_store;
    DockSwitcher &m_switcher;
};

} // namespace moorvane
