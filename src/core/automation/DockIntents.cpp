/*
 * Carries out the non-switching dock requests against a store and a workspace held by reference.
 * Previews build a SwitchPreview from the store's target and run it over the library; the methods
 * that compare with the live Dock refresh the store's live signature first, while the list needs
 * none. Capture and import go through the store and turn its DockProfile results into entities,
 * passing any store error on unchanged.
 */
#include "core/automation/DockIntents.h"

#include "core/automation/DockReports.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/SwitchPreview.h"

namespace moorvane {

DockIntents::DockIntents(DockLibraryStore &store, const platform::Workspace &workspace)
    : m_store(store)
    , m_workspace(workspace) {}

std::optional<SwitchPreviewReport> DockIntents::previewDock(const QUuid &id) const {
    // A fresh SwitchPreview each call, so it reads the store's target and library as they are at
    // that moment.
    return SwitchPreview(m_store.target(), m_workspace).preview(m_store.library(), id);
}

std::optional<SwitchPreviewReport> DockIntents::previewNextDock() const {
    return SwitchPreview(m_store.target(), m_workspace).previewNext(m_store.library());
}

QString DockIntents::currentDockName() {
    // Refreshed first so the answer follows the Dock as it is now, not as last read.
    m_store.refreshLiveSignature();
    return currentDockName(m_store.library(), m_store.liveSignature());
}

QString DockIntents::currentDockName(const DockLibrary &library, const QString &liveSignature) {
    const std::optional<QUuid> activeID = library.activeProfileID;
    // The dock must be both active and still on the Dock: an active dock the Dock no longer
    // matches gives an empty name.
    if (!activeID || !library.isOnDock(*activeID, liveSignature)) {
        return {};
    }
    return library.profile(*activeID)->name;
}

QJsonObject DockIntents::statusReport() {
    m_store.refreshLiveSignature();
    return DockReports::status(m_store.library(), m_store.liveSignature(), m_workspace);
}

QJsonArray DockIntents::listReport() const {
    // No live signature is involved, so nothing is refreshed and the method stays const.
    return DockReports::list(m_store.library(), m_workspace);
}

StoreResult<CapturedDock> DockIntents::captureDock(const QString &name) {
    const StoreResult<DockProfile> created = m_store.createDockFromLiveDock(name);
    if (!created.ok()) {
        // The store's error is carried over as it is; only the result's value type changes.
        return StoreResult<CapturedDock>::failure(created.error());
    }
    return StoreResult<CapturedDock>::success(CapturedDock::from(created.value()));
}

StoreResult<QList<DockEntity>> DockIntents::importDocks(const QByteArray &contents,
                                                        const QString &fileName) {
    const StoreResult<QList<DockProfile>> imported = m_store.importData(contents, fileName);
    if (!imported.ok()) {
        return StoreResult<QList<DockEntity>>::failure(imported.error());
    }
    QList<DockEntity> docks;
    // Entities keep the order the store returned the imported docks in.
    for (const DockProfile &dock : imported.value()) {
        docks.append(DockEntity::from(dock));
    }
    return StoreResult<QList<DockEntity>>::success(docks);
}

QList<DockEntity> DockIntents::entities(const QList<QUuid> &ids) const {
    QList<DockEntity> found;
    for (const QUuid &id : ids) {
        // Each id is looked up on its own, so an id asked for twice appears twice in the result.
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
