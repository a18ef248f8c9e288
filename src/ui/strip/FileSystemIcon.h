#pragma once

#include "core/model/DockOtherItem.h"

#include <QIcon>

namespace moorvane {

// The desktop's icon for a folder or file tile: the icon of what is at its path, or the
// generic folder or document icon when nothing is there.
class FileSystemIcon {
public:
    static QIcon fileIcon(const DockOtherItem &item, bool isFolder);
    // True for a folder or file with a path at which nothing exists; never for a link.
    static bool isMissing(const DockOtherItem &item);
};

} // namespace moorvane
