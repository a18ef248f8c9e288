#pragma once

#include <QString>

namespace moorvane {

// Where the running application answers automations on the session bus, and the names of the
// errors it replies with. The command line is its first client; anything that speaks D-Bus can
// be another, e.g. `gdbus call --session --dest app.moorvane.Moorvane --object-path
// /app/moorvane/Moorvane --method app.moorvane.Moorvane.Automation.CurrentDock`.
class AutomationBus {
public:
    static inline const QString serviceName = QStringLiteral("app.moorvane.Moorvane");
    static inline const QString objectPath = QStringLiteral("/app/moorvane/Moorvane");
    static inline const QString interfaceName = QStringLiteral("app.moorvane.Moorvane.Automation");

    // What UseDock and NextDock answer when the dock is on the Dock.
    static inline const QString switchedOutcome = QStringLiteral("switched");
    static inline const QString alreadyActiveOutcome = QStringLiteral("alreadyActive");

    // The dock named by the call does not exist (or the id is not one).
    static inline const QString missingError =
        QStringLiteral("app.moorvane.Moorvane.Error.Missing");
    // The dock exists but could not be applied.
    static inline const QString failedError = QStringLiteral("app.moorvane.Moorvane.Error.Failed");
};

} // namespace moorvane
