#pragma once

#include "core/model/DockItem.h"
#include "platform/Workspace.h"

#include <QList>
#include <QString>
#include <optional>

namespace moorvane {

// Which applications of a dock cannot be found on this machine: the editor marks their tiles,
// and the command line names them. An application is found when the path the Dock tile would
// point at (the installed application for its identifier, else its stored path) exists.
class MissingApplications {
public:
    // The application's bundle as the tile would point at it; none when it is not there.
    static std::optional<QString> existingPath(const platform::Workspace &workspace,
                                               const DockItem &item);
    // Spacers are never missing.
    static bool isMissing(const platform::Workspace &workspace, const DockItem &item);
    // The missing applications of the items, in their order.
    static QList<DockItem> in(const platform::Workspace &workspace, const QList<DockItem> &items);
};

} // namespace moorvane
