#pragma once

#include "core/switching/SwitchOutcome.h"

#include <QString>
#include <optional>

namespace moorvane {

// Where the running application answers automations on the session bus, and the words its
// replies use. The methods themselves are in app.moorvane.Moorvane.Automation.xml, from which
// both sides are generated. Anything that speaks D-Bus can call them, e.g. `gdbus call
// --session --dest app.moorvane.Moorvane --object-path /app/moorvane/Moorvane --method
// app.moorvane.Moorvane.Automation.CurrentDock`.
class AutomationBus {
public:
    static inline const QString serviceName = QStringLiteral("app.moorvane.Moorvane");
    static inline const QString objectPath = QStringLiteral("/app/moorvane/Moorvane");

    // What UseDock, UseDockNamed and NextDock answer when the dock is on the Dock.
    static inline const QString switchedOutcome = QStringLiteral("switched");
    static inline const QString alreadyActiveOutcome = QStringLiteral("alreadyActive");
    // What FocusChanged answers when the dock could not be applied; the call itself succeeds.
    static inline const QString failedOutcome = QStringLiteral("failed");
    // The Dock shows the dock, but the library could not save that it does.
    static inline const QString unrecordedOutcome = QStringLiteral("unrecorded");

    // The word for how a switch ended; a missing dock has none, it is an error.
    static QString outcomeName(SwitchOutcome::Kind kind) {
        switch (kind) {
        case SwitchOutcome::Kind::switched:
            return switchedOutcome;
        case SwitchOutcome::Kind::alreadyActive:
            return alreadyActiveOutcome;
        case SwitchOutcome::Kind::unrecorded:
            return unrecordedOutcome;
        case SwitchOutcome::Kind::busy:
        case SwitchOutcome::Kind::failed:
            return failedOutcome;
        case SwitchOutcome::Kind::missing:
            break;
        }
        return {};
    }
    // And back; none for a word the interface does not have.
    static std::optional<SwitchOutcome::Kind> outcomeKind(const QString &name) {
        for (const SwitchOutcome::Kind kind :
             {SwitchOutcome::Kind::switched, SwitchOutcome::Kind::alreadyActive,
              SwitchOutcome::Kind::failed, SwitchOutcome::Kind::unrecorded}) {
            if (name == outcomeName(kind)) {
                return kind;
            }
        }
        return std::nullopt;
    }

    // The dock named by the call does not exist (or the id is not one).
    static inline const QString missingError =
        QStringLiteral("app.moorvane.Moorvane.Error.Missing");
    // The dock exists but could not be applied, or a capture or import failed.
    static inline const QString failedError = QStringLiteral("app.moorvane.Moorvane.Error.Failed");
    // Several docks have the name the call gave; the message lists their ids.
    static inline const QString ambiguousError =
        QStringLiteral("app.moorvane.Moorvane.Error.Ambiguous");
    // A restore put the backup back, but the library could not save what the Dock shows.
    static inline const QString unrecordedError =
        QStringLiteral("app.moorvane.Moorvane.Error.Unrecorded");

    // How long a caller waits for an answer. An application that works answers a query at
    // once. A call that changes something (a switch, a capture, an import) writes files and
    // restarts the Dock, and the application answers calls one at a time, so one may wait for
    // another; a question for the user during a switch would hold it too. A minute covers all
    // of that without leaving a caller waiting on an application that has stopped.
    static constexpr int queryTimeoutMilliseconds = 10 * 1000;
    static constexpr int switchTimeoutMilliseconds = 60 * 1000;
};

} // namespace moorvane
