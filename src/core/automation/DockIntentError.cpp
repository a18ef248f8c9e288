/*
 * Builds the errors an automation reports when using a dock fails, and turns each into the
 * sentence it shows. A failure leads with SwitchOutcome's default failure message and adds its own
 * reason after it; a missing dock gets the store's missing-dock sentence.
 */
#include "core/automation/DockIntentError.h"

#include "core/store/StoreMessages.h"
#include "core/switching/SwitchOutcome.h"

namespace moorvane {

DockIntentError::DockIntentError(Kind kind, const QString &message)
    : m_kind(kind)
    , m_message(message) {}

DockIntentError DockIntentError::failed(const QString &message) {
    return {Kind::failed, message};
}

DockIntentError DockIntentError::missing() {
    return {Kind::missing, {}};
}

QString DockIntentError::text() const {
    switch (m_kind) {
    case Kind::failed: {
        // Without a reason of its own the failure is said once, not twice.
        const QString lead = SwitchOutcome::defaultFailureMessage;
        // An empty message, or one equal to the lead, gives the lead alone; "disk full" gives the
        // lead, a space, then "disk full".
        if (m_message.isEmpty() || m_message == lead) {
            return lead;
        }
        return lead + QLatin1Char(' ') + m_message;
    }
    case Kind::missing:
        return StoreMessages::missingDock;
    }
    // Reached only for a Kind value outside the two enumerators.
    return {};
}

} // namespace moorvane
