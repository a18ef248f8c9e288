#pragma once

#include "core/model/DockAppearance.h"
#include "core/model/DockItem.h"
#include "core/model/DockOtherItem.h"
#include "core/model/ProfileColor.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUuid>
#include <optional>

namespace moorvane {

// One dock: a named, coloured layout of the Dock.
struct DockProfile {
    QUuid id;
    QString name;
    ProfileColor color;
    QList<DockItem> items;
    std::optional<QList<DockOtherItem>> otherItems; // absent: no list was ever recorded
    std::optional<DockAppearance> appearance;       // absent: leave the Dock's settings alone
    std::optional<bool> quitOthersOnSwitch;         // absent reads as false
    QDateTime createdAt;
    QDateTime updatedAt;

    QString layoutSignature() const;

    bool operator==(const DockProfile &) const = default;
};

} // namespace moorvane
