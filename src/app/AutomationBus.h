#pragma once

#include "core/automation/DockEntity.h"

#include <QDBusArgument>
#include <QList>
#include <QString>

namespace moorvane {

// Where the running application answers automations on the session bus, and the names of the
// errors it replies with. The command line is its first client; anything that speaks D-Bus can
// be another, e.g. `gdbus call --session --dest app.moorvane.Moorvane --object-path
// /app/moorvane/Moorvane --method app.moorvane.Moorvane.Automation.CurrentDock`.
class AutomationBus {
public:
    static const QString serviceName;
    static const QString objectPath;
    static const QString interfaceName;

    // The dock named by the call does not exist (or the id is not one).
    static const QString missingError;
    // The dock exists but could not be applied.
    static const QString failedError;

    // Makes the dock entities known to QtDBus as an array of (id, name) structures, "a(ss)".
    // Both ends call it before their first call.
    static void registerTypes();
};

QDBusArgument &operator<<(QDBusArgument &argument, const DockEntity &entity);
const QDBusArgument &operator>>(const QDBusArgument &argument, DockEntity &entity);

} // namespace moorvane

Q_DECLARE_METATYPE(moorvane::DockEntity)
