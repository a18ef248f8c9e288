#pragma once

#include <QString>
#include <optional>

namespace moorvane::standin {

// One tile as the stand-in Dock shows it. Unlike the library, the Dock keeps its three kinds
// of spacer apart: they take different room.
struct StandInTile {
    enum class Kind { application, spacer, smallSpacer, flexibleSpacer, folder, file, link };

    Kind kind = Kind::application;
    QString label;
    std::optional<QString> bundleIdentifier; // applications
    std::optional<QString> path;             // applications, folders and files
    std::optional<QString> url;              // links

    bool isSpacer() const {
        return kind == Kind::spacer || kind == Kind::smallSpacer || kind == Kind::flexibleSpacer;
    }

    // What the tile is called when nothing names it, and what a screen reader says for it.
    QString accessibleName() const;
};

} // namespace moorvane::standin
