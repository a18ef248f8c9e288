/*
 * Carries a DockEntity on the bus as a structure of two strings, the id in the codec's text form
 * and the name, and registers that type and its list with Qt's D-Bus type system.
 */
#include "app/AutomationBus.h"

#include "core/json/LibraryCodec.h"

#include <QDBusMetaType>

namespace moorvane {

const QString AutomationBus::serviceName = QStringLiteral("app.moorvane.Moorvane");
const QString AutomationBus::objectPath = QStringLiteral("/app/moorvane/Moorvane");
const QString AutomationBus::interfaceName = QStringLiteral("app.moorvane.Moorvane.Automation");
const QString AutomationBus::missingError = QStringLiteral("app.moorvane.Moorvane.Error.Missing");
const QString AutomationBus::failedError = QStringLiteral("app.moorvane.Moorvane.Error.Failed");

// Must run before a DockEntity or a list of them is sent or read on the bus.
void AutomationBus::registerTypes() {
    qDBusRegisterMetaType<DockEntity>();
    qDBusRegisterMetaType<QList<DockEntity>>();
}

QDBusArgument &operator<<(QDBusArgument &argument, const DockEntity &entity) {
    argument.beginStructure();
    argument << LibraryCodec::formatUuid(entity.id) << entity.name;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, DockEntity &entity) {
    QString id;
    QString name;
    argument.beginStructure();
    argument >> id >> name;
    argument.endStructure();
    // An id that does not parse becomes the null QUuid instead of failing the read.
    entity.id = LibraryCodec::parseUuid(id).value_or(QUuid());
    entity.name = name;
    return argument;
}

} // namespace moorvane
