#pragma once

#include "cli/DockPreviews.h"
#include "core/model/DockLibrary.h"

namespace moorvane {

class DockApplicator;

// Previews worked out in this process, from a library read as saved: the store is never
// opened, so the library's lock is not taken and nothing is saved.
class LocalDockPreviews final : public DockPreviews {
public:
    LocalDockPreviews(const DockApplicator &applicator, const DockLibrary &library);

    StoreResult<QList<DockEntity>> docks() override;
    Reply previewDock(const QUuid &id) override;
    Reply previewNextDock() override;

private:
    const DockApplicator &m_applicator;
    DockLibrary m_library;
};

} // namespace moorvane
