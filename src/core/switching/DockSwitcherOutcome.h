#pragma once

#include <QString>
#include <optional>

namespace moorvane {

// How a switch ended. Callers that report to the user (the automation actions) turn `missing`
// and `failed` into their own errors; the others may ignore it, because the store has already
// recorded and shown any error of its own.
class DockSwitcherOutcome {
public:
    enum class Kind {
        // The dock was applied and is now the active dock; the notice was shown.
        switched,
        // The Dock already showed the dock, so nothing was written; the notice was shown.
        alreadyActive,
        // There was no such dock, or no dock to go to; nothing was done.
        missing,
        // The dock was applied but did not become the active dock, or the store reported an
        // error; message() says what went wrong.
        failed,
    };

    // Said when the store gives no reason of its own.
    static inline const QString defaultFailureMessage =
        QStringLiteral("Moorvane could not apply this dock.");
    // Said when the next dock is asked for and the library has none.
    static inline const QString noDockMessage = QStringLiteral("There is no dock to switch to.");
    // Said when a switch is asked for while another is still running.
    static inline const QString busyMessage =
        QStringLiteral("Moorvane is still applying another dock. Try again in a moment.");

    // note: what the check after the Dock's restart found, when it found something.
    static DockSwitcherOutcome switched(const QString &note = {}) {
        return DockSwitcherOutcome(Kind::switched, note);
    }
    static DockSwitcherOutcome alreadyActive() {
        return DockSwitcherOutcome(Kind::alreadyActive, {});
    }
    static DockSwitcherOutcome missing() { return DockSwitcherOutcome(Kind::missing, {}); }
    static DockSwitcherOutcome failed(const QString &message) {
        return DockSwitcherOutcome(Kind::failed, message);
    }
    // A failure with the store's message, or the default one when the store has none.
    static DockSwitcherOutcome failedWith(const std::optional<QString> &storeError);

    Kind kind() const { return m_kind; }
    // Refused because another dock was still being applied; asking again later may work.
    bool isBusy() const { return m_kind == Kind::failed && m_message == busyMessage; }
    // Why the switch failed; for a switch that took, what the check after the Dock's restart
    // found (tiles that did not stay), or empty.
    const QString &message() const { return m_message; }

    bool operator==(const DockSwitcherOutcome &) const = default;

private:
    DockSwitcherOutcome(Kind kind, const QString &message);

    Kind m_kind;
    QString m_message;
};

} // namespace moorvane
