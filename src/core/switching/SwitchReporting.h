#pragma once

#include "core/switching/SwitchOutcome.h"
#include "core/switching/SwitchRequest.h"

#include <QObject>

namespace moorvane {

class ApplyFailurePresenter;
class DockLibraryStore;
class DockSwitcher;
class SwitchNotice;

// Tells the person how each switch ended, from the switcher's one signal: the notice names a
// dock switched to from outside Moorvane's own windows, and a failed write shows in an alert.
// The error bar follows the store, which the switch has told already. Either may be absent,
// as in a process without windows.
class SwitchReporting : public QObject {
    Q_OBJECT

public:
    SwitchReporting(DockSwitcher &switcher, const DockLibraryStore &store, SwitchNotice *notice,
                    ApplyFailurePresenter *failures, QObject *parent = nullptr);

private:
    void report(const SwitchRequest &request, const SwitchOutcome &outcome);

    const DockLibraryStore &m_store;
    SwitchNotice *m_notice;
    ApplyFailurePresenter *m_failures;
};

} // namespace moorvane
