#include "core/switching/SwitchReporting.h"

#include "core/store/ApplyFailurePresenter.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "core/switching/SwitchNotice.h"

namespace moorvane {

SwitchReporting::SwitchReporting(DockSwitcher &switcher, const DockLibraryStore &store,
                                 SwitchNotice *notice, ApplyFailurePresenter *failures,
                                 QObject *parent)
    : QObject(parent)
    , m_store(store)
    , m_notice(notice)
    , m_failures(failures) {
    connect(&switcher, &DockSwitcher::finished, this, &SwitchReporting::report);
}

void SwitchReporting::report(const SwitchRequest &request, const SwitchOutcome &outcome) {
    // A refusal touched nothing and is in the error bar already; a restore's failure is the
    // command's to say.
    if (outcome.kind() == SwitchOutcome::Kind::failed && m_failures && !outcome.wasRefused() &&
        request.what != SwitchRequest::What::backup) {
        m_failures->presentApplyFailure(outcome.reason(),
                                        request.source == SwitchRequest::Source::window);
        return;
    }
    // The dock changed: the person must hear that the change will not be remembered, from a
    // shortcut too, where no window shows the error bar.
    if (outcome.kind() == SwitchOutcome::Kind::unrecorded && m_failures &&
        request.what != SwitchRequest::What::backup) {
        m_failures->presentUnrecordedSwitch(outcome.message(),
                                            request.source == SwitchRequest::Source::window);
        return;
    }
    if (!outcome.succeeded() || !m_notice || !request.announcesDock() || !outcome.dock()) {
        return;
    }
    if (const std::optional<DockProfile> dock = m_store.library().profile(outcome.dock()->id)) {
        m_notice->showSwitchNotice(*dock);
    }
}

} // namespace moorvane
