#pragma once

#include "core/model/DockItem.h"
#include "core/model/DockOtherItem.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace moorvane {

// What a dock did not keep of a write: a dock may rewrite or drop tiles it cannot use as it
// reads them, and the user should hear which did not stay rather than find out later.
class LostTiles {
public:
    // The titles of written tiles the dock no longer holds, in written order; a tile counts
    // as the same when its layout signature is.
    static QStringList titles(const QList<DockItem> &writtenApps,
                              const QList<DockOtherItem> &writtenOthers,
                              const QList<DockItem> &liveApps,
                              const QList<DockOtherItem> &liveOthers);
    // "2 items did not stay on the Dock: “Mail”, “Notes”."; empty for no titles.
    static QString notice(const QStringList &titles);
    // "2 items are not shown on this dock and stay in the dock: “Spacer”, “Notes”."; empty
    // for no titles.
    static QString notShownNotice(const QStringList &titles);
};

} // namespace moorvane
