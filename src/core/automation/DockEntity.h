#pragma once

#include "core/model/DockProfile.h"

#include <QString>
#include <QUuid>

namespace moorvane {

// A dock as automations see it: the id names it, the name is its title, with no subtitle and
// no image.
struct DockEntity {
    // What automations call this kind of thing.
    static inline const QString typeName = QStringLiteral("Dock");

    QUuid id;
    QString name;

    static DockEntity from(const DockProfile &profile) { return {profile.id, profile.name}; }

    bool operator==(const DockEntity &) const = default;
};

} // namespace moorvane
