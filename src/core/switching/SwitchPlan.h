#pragma once

#include "core/model/DockItem.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace moorvane {

// What follows an apply, decided before anything is done: the applications asked to quit and
// the applications opened, so that a preview shows exactly what the switch would do.
struct SwitchPlan {
    struct Opening {
        // The dock's tile, for its name and bundle identifier.
        DockItem item;
        // Where the application is, as the Dock tile is written.
        QString applicationPath;
        // What it opens; none when it is only opened or brought forward.
        std::optional<QUrl> target;
        // Running now: without a target it is brought forward rather than launched.
        bool running = false;

        bool operator==(const Opening &) const = default;
    };

    // Bundle identifiers, each once, in the order the system lists the running applications.
    QList<QString> toQuit{};
    // In dock order.
    QList<Opening> toOpen{};

    bool operator==(const SwitchPlan &) const = default;
};

} // namespace moorvane
