#pragma once

#include "core/automation/DockEntity.h"

#include <QDBusArgument>
#include <QList>

namespace moorvane {

// The dock entities on the bus: an array of (id, name) structures, "a(ss)".
class DockEntityMarshalling {
public:
    // Makes them known to QtDBus. Both ends call it before their first call.
    static void registerTypes();
};

QDBusArgument &operator<<(QDBusArgument &argument, const DockEntity &entity);
const QDBusArgument &operator>>(const QDBusArgument &argument, DockEntity &entity);

} // namespace moorvane

Q_DECLARE_METATYPE(moorvane::DockEntity)
