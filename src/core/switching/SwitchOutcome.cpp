/*
 * Builds the outcomes a switch reports and the sentence each one says. Every factory goes through
 * the private constructor, which sets the message from the kind and reason through said().
 * reported() then replaces that message, refused() sets a flag on a failed outcome, and
 * withBackup() returns a copy with the backup name.
 */
#include "core/switching/SwitchOutcome.h"

#include "core/store/StoreMessages.h"

namespace moorvane {

SwitchOutcome::SwitchOutcome(Kind kind, const QString &reason,
                             const std::optional<DockEntity> &dock, const QStringList &notKept)
    : m_kind(kind)
    , m_reason(reason)
    , m_message(said(kind, reason))
    , m_dock(dock)
    , m_notKept(notKept) {}

SwitchOutcome SwitchOutcome::reported(Kind kind, const QString &message,
                                      const std::optional<DockEntity> &dock) {
    // The constructor has already built a message through said(); overwriting it keeps another
    // process's sentence as it was said, without a second default prefix.
    SwitchOutcome outcome(kind, message, dock, {});
    outcome.m_message = message;
    return outcome;
}

SwitchOutcome SwitchOutcome::switched(const std::optional<DockEntity> &dock, const QString &notice,
                                      const QStringList &notKept) {
    return {Kind::switched, notice, dock, notKept};
}

SwitchOutcome SwitchOutcome::alreadyActive(const std::optional<DockEntity> &dock) {
    return {Kind::alreadyActive, {}, dock, {}};
}

SwitchOutcome SwitchOutcome::missing(const QString &reason) {
    return {Kind::missing, reason, std::nullopt, {}};
}

SwitchOutcome SwitchOutcome::busy() {
    return {Kind::busy, StoreMessages::busy, std::nullopt, {}};
}

SwitchOutcome SwitchOutcome::failed(const QString &reason, const std::optional<DockEntity> &dock) {
    // An empty reason becomes the default message, which said() then gives once rather than
    // repeating it.
    return {Kind::failed, reason.isEmpty() ? defaultFailureMessage : reason, dock, {}};
}

SwitchOutcome SwitchOutcome::unrecorded(const std::optional<DockEntity> &shown,
                                        const QString &backupName, const QString &saveFailure) {
    // With no library dock shown, the backup's name stands in the sentence instead.
    const QString what = shown ? StoreMessages::quoted(shown->name)
                               : QStringLiteral("the backup ") + StoreMessages::quoted(backupName);
    return SwitchOutcome(Kind::unrecorded, StoreMessages::unrecorded(what, saveFailure), shown, {})
        .withBackup(backupName);
}

SwitchOutcome SwitchOutcome::refused(const QString &reason, const std::optional<DockEntity> &dock) {
    // Same reason and message as failed(); only the flag tells the two apart.
    SwitchOutcome outcome = failed(reason, dock);
    outcome.m_refused = true;
    return outcome;
}

SwitchOutcome SwitchOutcome::withBackup(const QString &name) const {
    SwitchOutcome outcome = *this;
    outcome.m_backup = name;
    return outcome;
}

QString SwitchOutcome::said(Kind kind, const QString &reason) {
    switch (kind) {
    case Kind::switched:
    case Kind::alreadyActive:
    case Kind::unrecorded:
        return reason;
    case Kind::missing:
        // A missing outcome with no reason of its own says the store's missing-dock sentence.
        return reason.isEmpty() ? StoreMessages::missingDock : reason;
    case Kind::busy:
    // A busy outcome also falls through, so it is said after the default failure sentence.
    case Kind::failed:
        break;
    }
    // Without a reason of its own the failure is said once, not twice.
    if (reason == defaultFailureMessage) {
        return defaultFailureMessage;
    }
    // For example, failed("The disk is full.") keeps that as reason() and says "Moorvane could not
    // apply this dock. The disk is full."
    return defaultFailureMessage + QLatin1Char(' ') + reason;
}

} // namespace moorvane
