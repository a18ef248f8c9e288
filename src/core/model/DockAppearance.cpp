/*
 * Keeps a dock's sizes within range and names each Dock position for display.
 */
#include "core/model/DockAppearance.h"

#include <algorithm>

namespace moorvane {

DockAppearance DockAppearance::clamped() const {
    DockAppearance result = *this;
    // A tileSize of 200 becomes 128 and one of 8 becomes 16; every other field is copied
    // unchanged.
    result.tileSize = std::clamp(tileSize, minimumSize, maximumSize);
    result.largeSize = std::clamp(largeSize, minimumSize, maximumSize);
    return result;
}

QString title(DockAppearance::Position position) {
    switch (position) {
    case DockAppearance::Position::left:
        return QStringLiteral("Left");
    case DockAppearance::Position::bottom:
        return QStringLiteral("Bottom");
    case DockAppearance::Position::right:
        return QStringLiteral("Right");
    }
    // A value outside the enum gets an empty title.
    return {};
}

} // namespace moorvane
