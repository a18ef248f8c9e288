#pragma once

#include "plist/PlistNode.h"

#include <QString>
#include <optional>

namespace moorvane {

// Where a Dock tile points. Tiles store it in "file-data" as a "_CFURLString" with a
// "_CFURLStringType": 15 for a URL ("file:///Applications/Safari.app/"), 0 for a plain path.
// Older and hand-edited files mix the two, so both are read as a plain path. Only a file on
// this machine becomes a path: a share (smb://, afp://, file://otherhost/), an address of
// any other scheme or a relative path is kept exactly as stored and written back so, never
// resolved against the folder of whoever runs Moorvane.
class DockLocation {
public:
    // The URL type the Dock writes for URLs, and the one for plain paths.
    static constexpr qint64 fileURLType = 15;
    static constexpr qint64 plainPathType = 0;

    // A location as a tile stores it.
    struct Stored {
        QString string;
        qint64 type = plainPathType;
    };

    // The plain path of a tile's "file-data" dictionary; none when it holds no string.
    static std::optional<QString> pathOf(const PlistNode &fileData);

    // The plain path for a stored string: a file URL becomes its decoded path without the
    // trailing slash, a plain path stays as it is. Strings no URL parser accepts as they are
    // (an unescaped space, say) are escaped and tried again, and kept unchanged when even
    // that fails. None for a missing or empty string.
    static std::optional<QString> normalizePath(const std::optional<QString> &stored, qint64 type);

    // Whether a path read back names a file on this machine: an absolute path.
    static bool isLocalPath(const QString &path);
    // How a path is stored in a tile: an absolute path as its percent-encoded file URL,
    // ending in one "/" for a directory; anything else exactly as it is.
    static Stored storedForm(const QString &path, bool isDirectory);
};

} // namespace moorvane
