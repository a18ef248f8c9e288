#pragma once

#include "plist/PlistNode.h"

#include <QString>
#include <optional>

namespace moorvane {

// Where a Dock tile points. Tiles store it in "file-data" as a "_CFURLString" with a
// "_CFURLStringType": 15 for a file URL ("file:///Applications/Safari.app/"), 0 for a plain
// path. Older and hand-edited files mix the two, so both are read as a plain path.
class DockLocation {
public:
    // The URL type the Dock writes for file URLs.
    static constexpr qint64 fileURLType = 15;

    // The plain path of a tile's "file-data" dictionary; none when it holds no string.
    static std::optional<QString> pathOf(const PlistNode &fileData);

    // The plain path for a stored string: a file URL becomes its decoded path without the
    // trailing slash, a plain path stays as it is. Strings no URL parser accepts as they are
    // (an unescaped space, say) are escaped and tried again, and kept unchanged when even
    // that fails. None for a missing or empty string.
    static std::optional<QString> normalizePath(const std::optional<QString> &stored, qint64 type);
};

} // namespace moorvane
