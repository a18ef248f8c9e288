/*
 * Builds the outcome values; failedWith turns an absent or empty store error into the default
 * failure message and otherwise passes it through.
 */
#include "core/switching/DockSwitcherOutcome.h"

namespace moorvane {

DockSwitcherOutcome::DockSwitcherOutcome(Kind kind, const QString &message)
    : m_kind(kind)
    , m_message(message) {}

DockSwitcherOutcome DockSwitcherOutcome::failedWith(const std::optional<QString> &storeError) {
    if (!storeError || storeError->isEmpty()) {
        return failed(defaultFailureMessage);
    }
    return failed(*storeError);
}

} // namespace moorvane
