#include "core/switching/SwitchJob.h"

#include "core/signature/DockLayout.h"
#include "core/store/DockBackupWriter.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/LostTiles.h"
#include "core/switching/SwitchActions.h"

#include <utility>

namespace moorvane {

namespace {

std::optional<DockEntity> entityOf(const std::optional<DockProfile> &dock) {
    return dock ? std::optional<DockEntity>(DockEntity::from(*dock)) : std::nullopt;
}

} // namespace

SwitchJob::SwitchJob(DockDraft &draft, DockTarget &target, SwitchActions *actions, Layout layout,
                     QObject *parent)
    : QObject(parent)
    , m_draft(draft)
    , m_store(draft.library())
    , m_target(target)
    , m_actions(actions)
    , m_layout(std::move(layout)) {}

void SwitchJob::start(const Done &done) {
    m_done = done;
    m_store.setApplying(true);
    m_store.clearError();
    // Preferences that cannot be read would be backed up as nothing and then lose every value
    // Moorvane does not write.
    if (const QString problem = m_target.readProblem(); !problem.isEmpty()) {
        fail(SwitchOutcome::unreadableDockMessage(problem));
        return;
    }
    // A dock changed with no record of it would be named wrongly at the next start: a full
    // disk or a folder that refuses new files is found while nothing has been touched.
    const qint64 signatureBytes =
        m_layout.snapshot ? DockBackupWriter::contents(*m_layout.snapshot).size()
                          : DockLayout::signature(m_layout.items,
                                                  m_layout.others.value_or(QList<DockOtherItem>{}))
                                .toUtf8()
                                .size();
    if (const StoreResult<> room = m_store.checkRoomToRecord(signatureBytes); !room.ok()) {
        fail(room.error());
        return;
    }
    // No backup, no write: the layout the user arranged by hand may exist nowhere else.
    if (const StoreResult<> backedUp = m_store.writeDockBackup(); !backedUp.ok()) {
        fail(backedUp.error());
        return;
    }
    if (!m_layout.snapshot) {
        const DockTarget::Capabilities capabilities = m_target.capabilities();
        for (const DockItem &item : m_layout.items) {
            if (!capabilities.holds(item)) {
                m_notShown.append(item.title());
            }
        }
        for (const DockOtherItem &item : m_layout.others.value_or(QList<DockOtherItem>{})) {
            if (!capabilities.holds(item)) {
                m_notShown.append(item.title());
            }
        }
    }
    const std::optional<QString> error =
        m_layout.snapshot ? m_target.writeSnapshot(*m_layout.snapshot)
                          : m_target.write(m_layout.items, m_layout.others, m_layout.appearance);
    // Only now, whether the write took or not: listing the backups to prune them would
    // otherwise add to the wait between the call and the dock's write.
    m_store.pruneDockBackups();
    if (error) {
        fail(*error);
        return;
    }
    m_writtenItems = m_target.readItems();
    m_writtenOthers = m_target.readOthers();
    m_target.takeEffect(this,
                        [this](const DockTarget::EffectResult &effect) { tookEffect(effect); });
}

void SwitchJob::tookEffect(const DockTarget::EffectResult &effect) {
    if (effect.error) {
        fail(*effect.error);
        return;
    }
    QStringList lost;
    QString notice = effect.notice;
    if (effect.readable) {
        lost = LostTiles::titles(m_writtenItems, m_writtenOthers, m_target.readItems(),
                                 m_target.readOthers());
        notice = LostTiles::notice(lost);
    }
    // Said even when nothing was lost: the user arranged these tiles and does not see them.
    if (const QString notShown = LostTiles::notShownNotice(m_notShown); !notShown.isEmpty()) {
        notice = notice.isEmpty() ? notShown : notice + QLatin1Char(' ') + notShown;
    }
    if (m_actions && m_layout.dock) {
        m_actions->run(m_layout.items, m_layout.quitOthers,
                       m_store.library().alwaysKeepOpen.value_or(QList<KeepOpenApp>{}));
    }
    // What the dock holds now, read back: tiles it left out must not make the dock look
    // changed by hand.
    const QString signature = m_target.readSignature();
    std::optional<DockProfile> shown = m_layout.dock;
    if (m_layout.snapshot) {
        // A backup is no dock of the library: the dock with its layout, if any, is active.
        shown.reset();
        for (const DockProfile &dock : m_store.library().profiles) {
            if (DockLayout::equal(dock.layoutSignature(), signature)) {
                shown = dock;
                break;
            }
        }
    }
    const StoreResult<> saved =
        m_store.recordDockShown(shown ? std::optional<QUuid>(shown->id) : std::nullopt, signature);
    if (m_layout.dock) {
        // The editor shows what is now on the dock. The edits it held, of whichever dock,
        // are saved with their own dock first: a switch never throws away what was typed.
        m_draft.showDock(m_layout.dock->id);
    }
    if (!saved.ok()) {
        // The dock has changed but the saved library still names the dock before: not a
        // failure, since undoing the switch could fail the same way, but said as what it is.
        const SwitchOutcome outcome =
            SwitchOutcome::unrecorded(entityOf(shown), m_layout.backupName, saved.error());
        m_store.reportError(outcome.message());
        finish(outcome);
        return;
    }
    if (!notice.isEmpty()) {
        // Not a failure: the dock is on the dock, with what it kept of it.
        m_store.reportError(notice);
    }
    finish(SwitchOutcome::switched(entityOf(shown), notice, lost).withBackup(m_layout.backupName));
}

void SwitchJob::fail(const QString &message) {
    m_store.reportError(message);
    finish(SwitchOutcome::failed(message, entityOf(m_layout.dock)));
}

void SwitchJob::finish(const SwitchOutcome &outcome) {
    m_store.setApplying(false);
    const Done done = std::exchange(m_done, {});
    if (done) {
        done(outcome);
    }
}

} // namespace moorvane
