#include "core/switching/DockSwitcher.h"

#include "core/store/DockBackupList.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/FocusRestorePlan.h"
#include "core/switching/SwitchJob.h"

namespace moorvane {

struct DockSwitcher::Plan {
    SwitchJob::Layout layout;
};

DockSwitcher::DockSwitcher(DockDraft &draft, DockTarget &target, SwitchActions *actions,
                           QObject *parent)
    : QObject(parent)
    , m_draft(draft)
    , m_store(draft.library())
    , m_target(target)
    , m_actions(actions) {}

DockSwitcher::~DockSwitcher() = default;

std::optional<DockProfile> DockSwitcher::nextDock() const {
    return m_store.library().profileAfter(m_store.library().activeProfileID);
}

void DockSwitcher::request(const SwitchRequest &request, const Done &done) {
    // The library would otherwise record one dock while the dock shows another.
    if (isRunning()) {
        tell(request, SwitchOutcome::busy(), done);
        return;
    }
    Plan plan;
    if (const std::optional<SwitchOutcome> early = prepare(request, plan)) {
        finish(request, *early, done);
        return;
    }
    auto *job = new SwitchJob(m_draft, m_target, m_actions, plan.layout, this);
    m_job = job;
    Q_EMIT runningChanged(true);
    job->start([this, job, request, done](const SwitchOutcome &outcome) {
        // Later: the job may still be inside the timer that ended it.
        job->deleteLater();
        finish(request, outcome, done);
    });
}

std::optional<SwitchOutcome> DockSwitcher::prepare(const SwitchRequest &request, Plan &plan) {
    const DockLibrary &library = m_store.library();
    switch (request.what) {
    case SwitchRequest::What::dock:
        return prepareDock(request.dockID.value_or(QUuid()), request, plan);
    case SwitchRequest::What::nextDock: {
        const std::optional<DockProfile> next = nextDock();
        if (!next) {
            return SwitchOutcome::missing(SwitchOutcome::noDockMessage);
        }
        return prepareDock(next->id, request, plan);
    }
    case SwitchRequest::What::selectedDock: {
        // A draft that could not be saved is still written: the dock shows what the user sees.
        m_draft.save();
        const DockProfile draft = m_draft.profile();
        if (const QString refusal = m_store.saveRefusal(); !refusal.isEmpty()) {
            m_store.reportError(refusal);
            return SwitchOutcome::refused(refusal, DockEntity::from(draft));
        }
        plan.layout = {draft,
                       draft.items,
                       draft.otherItems,
                       draft.appearance,
                       draft.quitOthersOnSwitch.value_or(false),
                       std::nullopt,
                       {}};
        return std::nullopt;
    }
    case SwitchRequest::What::focusOn: {
        const QUuid id = request.dockID.value_or(QUuid());
        // Checked first, so that no dock to return to is recorded for a dock that is not there.
        const std::optional<DockProfile> dock = library.profile(id);
        if (!dock) {
            return SwitchOutcome::missing();
        }
        if (std::optional<SwitchOutcome> refused = refusalForRoom(*dock)) {
            return refused;
        }
        m_store.setFocusRestoreProfileID(FocusRestorePlan::restoreTarget(
            library.focusRestoreProfileID, library.activeProfileID, id));
        return prepareDock(id, request, plan);
    }
    case SwitchRequest::What::focusOff: {
        const std::optional<QUuid> restoreID = library.focusRestoreProfileID;
        if (!restoreID) {
            return SwitchOutcome::missing();
        }
        if (const std::optional<DockProfile> dock = library.profile(*restoreID)) {
            if (std::optional<SwitchOutcome> refused = refusalForRoom(*dock)) {
                return refused;
            }
        }
        // Cleared first, so the dock is returned to once, whatever the switch does.
        m_store.setFocusRestoreProfileID(std::nullopt);
        return prepareDock(*restoreID, request, plan);
    }
    case SwitchRequest::What::backup:
        return prepareBackup(request.backupName, plan);
    }
    return SwitchOutcome::missing();
}

std::optional<SwitchOutcome> DockSwitcher::prepareDock(const QUuid &profileID,
                                                       const SwitchRequest &request, Plan &plan) {
    if (!m_store.library().profile(profileID)) {
        return SwitchOutcome::missing();
    }
    // From elsewhere, the user's edits must not be lost to the switch; only stored docks are
    // written. A dock chosen in the window is written as stored, and the window then shows it.
    if (request.source != SwitchRequest::Source::window) {
        m_draft.saveIfDirty();
    }
    // Read again: saving may have renamed or changed the dock itself.
    const std::optional<DockProfile> dock = m_store.library().profile(profileID);
    if (!dock) {
        return SwitchOutcome::missing();
    }
    if (!request.writesWhenOnDock() && m_store.isProfileOnDock(profileID)) {
        // Restarting the dock and quitting applications would only disturb the user.
        return SwitchOutcome::alreadyActive(DockEntity::from(*dock));
    }
    // The dock and the library must change together, and this process may not save.
    if (const QString refusal = m_store.saveRefusal(); !refusal.isEmpty()) {
        m_store.reportError(refusal);
        return SwitchOutcome::refused(refusal, DockEntity::from(*dock));
    }
    plan.layout = {dock,
                   dock->items,
                   dock->otherItems,
                   dock->appearance,
                   dock->quitOthersOnSwitch.value_or(false),
                   std::nullopt,
                   {}};
    return std::nullopt;
}

std::optional<SwitchOutcome> DockSwitcher::prepareBackup(const QString &name, Plan &plan) {
    // The dock and the record of the active dock must change together.
    if (const QString refusal = m_store.saveRefusal(); !refusal.isEmpty()) {
        return SwitchOutcome::failed(refusal);
    }
    // Everything that can refuse the backup is asked before anything is written.
    const DockBackupList::Found found = DockBackupList(m_store.backupsDirectory()).find(name);
    if (!found.backup) {
        return SwitchOutcome::failed(found.refusal);
    }
    const DockBackupList::Contents contents = DockBackupList::read(*found.backup);
    if (!contents.problem.isEmpty()) {
        return SwitchOutcome::failed(
            QStringLiteral("Moorvane cannot restore this backup: %1. The Dock is as it was.")
                .arg(contents.problem));
    }
    if (const QString problem = m_target.readProblem(); !problem.isEmpty()) {
        return SwitchOutcome::failed(SwitchOutcome::unreadableDockMessage(problem));
    }
    plan.layout.snapshot = DockTarget::Snapshot{contents.persistentApps, contents.persistentOthers};
    plan.layout.backupName = found.backup->name;
    return std::nullopt;
}

std::optional<SwitchOutcome> DockSwitcher::refusalForRoom(const DockProfile &dock) {
    const StoreResult<> room = m_store.checkRoomToRecord(dock.layoutSignature().toUtf8().size());
    if (room.ok()) {
        return std::nullopt;
    }
    m_store.reportError(room.error());
    return SwitchOutcome::failed(room.error(), DockEntity::from(dock));
}

void DockSwitcher::finish(const SwitchRequest &request, const SwitchOutcome &outcome,
                          const Done &done) {
    const bool wasRunning = isRunning();
    if (!wasRunning) {
        Q_EMIT runningChanged(true);
    }
    m_telling = true;
    tell(request, outcome, done);
    m_telling = false;
    m_job.clear();
    Q_EMIT runningChanged(false);
}

void DockSwitcher::tell(const SwitchRequest &request, const SwitchOutcome &outcome,
                        const Done &done) {
    if (done) {
        done(outcome);
    }
    Q_EMIT finished(request, outcome);
}

} // namespace moorvane
