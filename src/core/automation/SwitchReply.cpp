/*
 * Maps a switcher outcome to the reply automations report. For missing and failed outcomes, the
 * text comes from DockIntentError. An already active dock gets an empty message, and a switch
 * keeps the outcome's own message.
 */
#include "core/automation/SwitchReply.h"

#include "core/automation/DockIntentError.h"

namespace moorvane {

SwitchReply SwitchReply::from(const DockSwitcherOutcome &outcome,
                              const std::optional<DockEntity> &dock) {
    switch (outcome.kind()) {
    case DockSwitcherOutcome::Kind::switched:
        return {Kind::switched, outcome.message(), dock};
    case DockSwitcherOutcome::Kind::alreadyActive:
        return {Kind::alreadyActive, {}, dock};
    case DockSwitcherOutcome::Kind::missing:
        return {Kind::missing, DockIntentError::missing().text(), dock};
    case DockSwitcherOutcome::Kind::failed:
        return {Kind::failed, DockIntentError::failed(outcome.message()).text(), dock};
    }
    // Reached only for a kind value outside the listed enumerators, which is reported as a
    // failure.
    return {Kind::failed, DockIntentError::failed(outcome.message()).text(), dock};
}

// A reply with no dock attached.
SwitchReply SwitchReply::missing(const QString &message) {
    return {Kind::missing, message, std::nullopt};
}

} // namespace moorvane
