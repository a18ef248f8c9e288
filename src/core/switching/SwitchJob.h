#pragma once

#include "core/dock/DockTarget.h"
#include "core/model/DockProfile.h"
#include "core/switching/SwitchOutcome.h"

#include <QObject>
#include <functional>
#include <optional>

namespace moorvane {

class DockDraft;
class DockLibraryStore;
class SwitchActions;

// One write to the dock being driven, from its backup to its record in the library: back up
// the live dock, write, make the write take effect, read back what stayed, quit and open
// applications, record and save. Runs on the main thread; the one step that waits (the dock
// taking the write, which may mean a restart) is driven by the target's timers, so the event
// loop, and with it every window, goes on meanwhile. The store stays busy for the job's whole
// run. Made only by DockSwitcher, which has already checked what could refuse it.
class SwitchJob : public QObject {
    Q_OBJECT

public:
    // What to write: a dock of the library, or a backup's snapshot.
    struct Layout {
        std::optional<DockProfile> dock{};
        // For a dock: its tiles and settings as they are written (the draft's, or as stored).
        QList<DockItem> items{};
        std::optional<QList<DockOtherItem>> others{};
        std::optional<DockAppearance> appearance{};
        bool quitOthers = false;
        // For a backup.
        std::optional<DockTarget::Snapshot> snapshot{};
        QString backupName{};
    };
    using Done = std::function<void(const SwitchOutcome &)>;

    SwitchJob(DockDraft &draft, DockTarget &target, SwitchActions *actions, Layout layout,
              QObject *parent = nullptr);

    // Runs the job; `done` gets its outcome once, at once for a job that had nothing to wait for.
    void start(const Done &done);

private:
    void fail(const QString &message);
    void tookEffect(const DockTarget::EffectResult &effect);
    void finish(const SwitchOutcome &outcome);

    DockDraft &m_draft;
    DockLibraryStore &m_store;
    DockTarget &m_target;
    SwitchActions *m_actions;
    Layout m_layout;
    Done m_done;
    // What the dock will read, as Moorvane reads it, before the dock can touch it.
    QList<DockItem> m_writtenItems;
    QList<DockOtherItem> m_writtenOthers;
    // Titles of the dock's tiles this dock cannot show, left out of the write.
    QStringList m_notShown;
};

} // namespace moorvane
