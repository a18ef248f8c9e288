#pragma once

#include "cli/DockPreviews.h"
#include "core/model/DockLibrary.h"

namespace moorvane {

class DockTarget;
namespace platform {
class Workspace;
}

// Previews worked out in this process, from a library read as saved: the store is never
// opened, so the library's lock is not taken and nothing is saved.
class LocalDockPreviews final : public DockPreviews {
public:
    LocalDockPreviews(const DockTarget &target, const platform::Workspace &workspace,
                      const DockLibrary &library);

    StoreResult<QList<DockEntity>> docks() override;
    Reply previewDock(const QUuid &id) override;
    Reply previewNextDock() override;

private:
    const DockTarget &m_target;
    const platform::Workspace &m_workspace;
    DockLibrary m_library;
};

} // namespace moorvane
