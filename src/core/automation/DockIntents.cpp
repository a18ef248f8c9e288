#include "core/automation/DockIntents.h"

#include "core/automation/DockReports.h"
#include "core/store/DockStore.h"
#include "core/switching/DockSwitcher.h"
#include "core/switching/SwitchPreview.h"

namespace moorvane {

DockIntents::DockIntents(DockStore &store, DockSwitcher &switcher)
    : m_store(store)
    , m_switcher(switcher) {}

SwitchReply DockIntents::useDock(const QUuid &id) {
    const std::optional<DockProfile> dock = m_store.library().profile(id);
    if (!dock) {
        return SwitchReply::from(DockSwitcherOutcome::missing(), std::nullopt);
    }
    return SwitchReply::from(m_switcher.switchTo(id), DockEntity::from(*dock));
}

SwitchReply DockIntents::useNextDock() {
    const std::optional<DockProfile> next = m_switcher.nextDock();
    if (!next) {
        return SwitchReply::missing(DockSwitcherOutcome::noDockMessage);
    }
    return SwitchReply::from(m_switcher.switchTo(next->id), DockEntity::from(*next));
}

std::optional<SwitchReply> DockIntents::focusChanged(const std::optional<QUuid> &dock) {
    if (!dock) {
        const DockSwitcherOutcome outcome = m_switcher.focusDidEnd();
        // Nothing to return to, or a dock deleted since: the Dock stays as it is.
        if (outcome.kind() == DockSwitcherOutcome::Kind::missing) {
            return std::nullopt;
        }
        return SwitchReply::from(outcome, std::nullopt);
    }
    // Checked here, so that no dock to return to is recorded for a dock that is not there.
    const std::optional<DockProfile> chosen = m_store.library().profile(*dock);
    if (!chosen) {
        return SwitchReply::from(DockSwitcherOutcome::missing(), std::nullopt);
    }
    return SwitchReply::from(m_switcher.focusDidSelect(*dock), DockEntity::from(*chosen));
}

std::optional<SwitchPreviewReport> DockIntents::previewDock(const QUuid &id) const {
    return SwitchPreview(m_store.applicator()).preview(m_store.library(), id);
}

std::optional<SwitchPreviewReport> DockIntents::previewNextDock() const {
    return SwitchPreview(m_store.applicator()).previewNext(m_store.library());
}

QString DockIntents::currentDockName() {
    m_store.refreshLiveSignature();
    return currentDockName(m_store.library(), m_store.liveSignature());
}

QString DockIntents::currentDockName(const DockLibrary &library, const QString &liveSignature) {
    const std::optional<QUuid> activeID = library.activeProfileID;
    if (!activeID || !library.isOnDock(*activeID, liveSignature)) {
        return {};
    }
    return library.profile(*activeID)->name;
}

QJsonObject DockIntents::statusReport() {
    m_store.refreshLiveSignature();
    return DockReports::status(m_store.library(), m_store.liveSignature(),
                               m_store.applicator().workspace());
}

QJsonArray DockIntents::listReport() const {
    return DockReports::list(m_store.library(), m_store.applicator().workspace());
}

StoreResult<CapturedDock> DockIntents::captureDock(const QString &name) {
    const StoreResult<DockProfile> created = m_store.createDockFromLiveDock(name);
    if (!created.ok()) {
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
    for (const DockProfile &dock : imported.value()) {
        docks.append(DockEntity::from(dock));
    }
    return StoreResult<QList<DockEntity>>::success(docks);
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

StoreResult<RestoredBackup> DockIntents::restoreBackup(const QString &name) {
    return m_store.restoreBackup(name);
}

} // namespace moorvane
