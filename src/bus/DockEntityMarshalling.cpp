/*
 * Writes each dock entity onto the bus as a structure of its id, formatted as text, then its name,
 * and reads it back in that same order; the two operators must keep matching members.
 */
#include "bus/DockEntityMarshalling.h"

#include "core/json/LibraryCodec.h"

#include <QDBusMetaType>

namespace moorvane {

void DockEntityMarshalling::registerTypes() {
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
    // An id that does not parse becomes a null QUuid rather than failing the read.
    entity.id = LibraryCodec::parseUuid(id).value_or(QUuid());
    entity.name = name;
    return argument;
}

} // namespace moorvane
