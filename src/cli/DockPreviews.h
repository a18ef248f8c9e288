#pragma once

#include "core/automation/DockEntity.h"
#include "core/store/StoreResult.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

namespace moorvane {

// The dry runs of `use` and `next`: what a switch would do, in the JSON form of
// SwitchPreviewJson. Answered by the running application over the bus when one runs, else in
// this process from the saved library, with no lock taken and nothing written.
class DockPreviews {
public:
    struct Reply {
        // refused: the switch itself would fail, and says why; failed: no preview was had.
        enum class Kind { ready, missing, refused, failed };

        Kind kind = Kind::missing;
        QJsonObject report{};
        // For the kinds but ready: the sentence the user reads.
        QString message{};
    };

    virtual ~DockPreviews() = default;

    // Every dock, in library order, for naming one on the command line.
    virtual StoreResult<QList<DockEntity>> docks() = 0;
    virtual Reply previewDock(const QUuid &id) = 0;
    virtual Reply previewNextDock() = 0;
};

} // namespace moorvane
