#pragma once

#include "core/model/DockAppearance.h"
#include "dock/StandInTile.h"

#include <QList>
#include <QString>

namespace moorvane::standin {

// Everything the stand-in Dock shows, as read once from the preference file when it starts.
struct StandInLayout {
    QList<StandInTile> applications; // left of the divider
    QList<StandInTile> others;       // right of the divider
    DockAppearance appearance{};
    // Why the preference file could not be read; the Dock is then empty.
    QString problem;
};

} // namespace moorvane::standin
