// Putting a backup of the Dock back: the one write to the Dock that is not a dock of the
// library, so it records an active dock only when one has the layout it leaves.

#include "core/signature/DockLayout.h"
#include "core/store/DockBackupList.h"
#include "core/store/DockStore.h"
#include "core/store/StoreMessages.h"
#include "core/switching/DockSwitcherOutcome.h"

namespace moorvane {

StoreResult<RestoredBackup> DockStore::restoreBackup(const QString &name) {
    using Result = StoreResult<RestoredBackup>;
    if (m_isApplying) {
        return Result::failure(DockSwitcherOutcome::busyMessage);
    }
    if (!ownsLibrary() || !m_overwriteRefusal.isEmpty()) {
        // The Dock and the record of the active dock must change together.
        return Result::failure(m_overwriteRefusal.isEmpty()
                                   ? StoreMessages::saveFailurePrefix + lockMessage()
                                   : m_overwriteRefusal);
    }
    // Everything that can refuse the backup is asked before anything is written.
    const DockBackupList::Found found = DockBackupList(m_backupsDirectory).find(name);
    if (!found.backup) {
        return Result::failure(found.refusal);
    }
    const DockBackupList::Contents contents = DockBackupList::read(*found.backup);
    if (!contents.problem.isEmpty()) {
        return Result::failure(
            QStringLiteral("Moorvane cannot restore this backup: %1. The Dock is as it was.")
                .arg(contents.problem));
    }
    if (const QString problem = m_applicator.preferencesProblem(); !problem.isEmpty()) {
        return Result::failure(problem + QStringLiteral(" Moorvane left them as they are."));
    }

    setApplying(true);
    setLastError(std::nullopt);
    m_applyNotice.clear();
    const auto fail = [this](const QString &message) {
        setLastError(message);
        setApplying(false);
        return Result::failure(message);
    };
    // The Dock being replaced may be one the user arranged by hand since the last backup.
    if (const StoreResult<> backedUp = writeDockBackup(); !backedUp.ok()) {
        return fail(backedUp.error());
    }
    if (const std::optional<DockApplicatorError> error =
            m_applicator.writeRawTiles(contents.persistentApps, contents.persistentOthers)) {
        return fail(error->description());
    }
    if (const std::optional<QString> error = restartAndCheck()) {
        return fail(*error);
    }

    const QString signature = m_applicator.readLiveSignature();
    std::optional<DockProfile> matching;
    for (const DockProfile &dock : m_library.profiles) {
        if (DockLayout::equal(dock.layoutSignature(), signature)) {
            matching = dock;
            break;
        }
    }
    DockLibrary updated = m_library;
    updated.activeProfileID = matching ? std::optional<QUuid>(matching->id) : std::nullopt;
    updated.lastAppliedSignature = matching ? std::optional<QString>(signature) : std::nullopt;
    setLibrary(updated);
    setLiveSignature(signature);
    const StoreResult<> saved = persist();
    if (saved.ok() && !m_applyNotice.isEmpty()) {
        setLastError(m_applyNotice);
    }
    setApplying(false);
    if (!saved.ok()) {
        return Result::failure(saved.error());
    }
    return Result::success(
        {found.backup->name,
         matching ? std::optional<DockEntity>(DockEntity::from(*matching)) : std::nullopt,
         m_applyNotice});
}

} // namespace moorvane
