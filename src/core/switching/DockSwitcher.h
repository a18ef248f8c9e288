#pragma once

#include "core/model/DockProfile.h"
#include "core/switching/SwitchOutcome.h"
#include "core/switching/SwitchRequest.h"

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace moorvane {

class DockDraft;
class DockLibraryStore;
class DockTarget;
class SwitchActions;
class SwitchJob;

// The one way to switch docks, for every entry point: the tray menu and the editor, the
// shortcuts, the display rules and the settings, the Focus hook, the bus, the command line
// without the application, and restoring a backup. Each request ends in one SwitchOutcome,
// given to the requester and announced by finished(), which the error bar's store, the alerts
// and the notice follow. One switch runs at a time: a request while one runs is answered busy
// at once. It keeps nothing of its own between switches: the active dock and the dock to
// return to after a Focus live in the library. Main thread only.
class DockSwitcher : public QObject {
    Q_OBJECT

public:
    using Done = std::function<void(const SwitchOutcome &)>;

    // Without actions, nothing is quit or opened after a switch.
    // The draft is the one the window shows: a switch of the selected dock writes it, and
    // after a switch it shows the dock switched to.
    DockSwitcher(DockDraft &draft, DockTarget &target, SwitchActions *actions,
                 QObject *parent = nullptr);
    ~DockSwitcher() override;

    // Starts the switch. `done`, when given, gets the outcome (before finished() is sent): at
    // once when nothing had to wait, else once the dock has taken the write.
    void request(const SwitchRequest &request, const Done &done = {});
    // True from the start of a switch until everyone has been told how it ended.
    bool isRunning() const { return !m_job.isNull() || m_telling; }
    // The dock after the active one in the library's order, wrapping round; the first dock
    // when none is active; none with an empty library.
    std::optional<DockProfile> nextDock() const;

Q_SIGNALS:
    void runningChanged(bool running);
    void finished(const moorvane::SwitchRequest &request, const moorvane::SwitchOutcome &outcome);

private:
    struct Plan;
    std::optional<SwitchOutcome> prepare(const SwitchRequest &request, Plan &plan);
    std::optional<SwitchOutcome> prepareDock(const QUuid &profileID, const SwitchRequest &request,
                                             Plan &plan);
    std::optional<SwitchOutcome> prepareBackup(const QString &name, Plan &plan);
    // A Focus records the dock to return to before it switches: a switch the job would refuse
    // for want of room (SwitchJob checks again, for every switch) must not leave that record.
    std::optional<SwitchOutcome> refusalForRoom(const DockProfile &dock);
    void finish(const SwitchRequest &request, const SwitchOutcome &outcome, const Done &done);
    void tell(const SwitchRequest &request, const SwitchOutcome &outcome, const Done &done);

    DockDraft &m_draft;
    DockLibraryStore &m_store;
    DockTarget &m_target;
    SwitchActions *m_actions;
    QPointer<SwitchJob> m_job;
    // While the requester and finished()'s listeners hear of an outcome. A listener that asks
    // for a switch then (a failure alert's viewer pressing a shortcut) is answered busy: a
    // switch started inside the report of another could fail and report in turn, without end.
    bool m_telling = false;
};

} // namespace moorvane
