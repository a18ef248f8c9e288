#pragma once

#include "core/automation/CapturedDock.h"
#include "core/automation/DockEntity.h"
#include "core/automation/DockReference.h"
#include "core/store/RestoredBackup.h"
#include "core/store/StoreResult.h"
#include "core/switching/SwitchOutcome.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace moorvane {

// The commands that change the library, as the command line asks for them: done by the
// running application over the session bus when one runs, else in this process under the
// library's lock. Both do the same work (DockIntents); this is only the way there.
class DockActions {
public:
    virtual ~DockActions() = default;

    // Every dock, in library order, for naming one on the command line.
    virtual StoreResult<QList<DockEntity>> docks() = 0;
    virtual SwitchOutcome useDock(const QUuid &id) = 0;
    // The dock a person named by its id or its exact name, named where the switch is made.
    virtual DockReference::Switch useDockNamed(const QString &dock) = 0;
    virtual SwitchOutcome useNextDock() = 0;
    // A Focus turned on with this dock, or ended; nothing when there was nothing to do.
    virtual std::optional<SwitchOutcome> focusChanged(const std::optional<QUuid> &dock) = 0;
    virtual StoreResult<CapturedDock> captureDock(const QString &name) = 0;
    virtual StoreResult<QList<DockEntity>> importDocks(const QByteArray &contents,
                                                       const QString &fileName) = 0;
    // Puts a backup of the Dock from the backups list back: a listed name or "latest".
    virtual StoreResult<RestoredBackup> restoreBackup(const QString &name) = 0;

protected:
    // useDockNamed() in two steps, the docks and then the switch: for where both are at hand.
    DockReference::Switch nameThenUse(const QString &dock) {
        const StoreResult<QList<DockEntity>> listed = docks();
        if (!listed.ok()) {
            return {{std::nullopt, DockReference::Resolution::Problem::unlisted, listed.error()},
                    std::nullopt};
        }
        const DockReference::Resolution resolution = DockReference::resolve(listed.value(), dock);
        if (!resolution.dock) {
            return {resolution, std::nullopt};
        }
        return {resolution, useDock(resolution.dock->id)};
    }
};

} // namespace moorvane
