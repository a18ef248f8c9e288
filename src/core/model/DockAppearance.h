#pragma once

#include <QString>

namespace moorvane {

// The Dock settings a dock carries.
struct DockAppearance {
    enum class Position { left, bottom, right };

    static constexpr double minimumSize = 16;
    static constexpr double maximumSize = 128;

    bool isEnabled = true; // false: the dock leaves the Dock's settings alone
    double tileSize = 48;
    bool magnification = false;
    double largeSize = 64;
    Position position = Position::bottom;
    bool autohide = false;
    bool showRecents = true;

    // Sizes limited to 16...128 points.
    DockAppearance clamped() const;

    bool operator==(const DockAppearance &) const = default;
};

QString title(DockAppearance::Position position);

} // namespace moorvane
