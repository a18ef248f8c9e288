#pragma once

#include "core/switching/SwitchPreviewReport.h"

#include <QUuid>
#include <optional>

namespace moorvane {

namespace platform {
class Workspace;
}

class DockTarget;
struct DockLibrary;
struct DockProfile;

// Works out what a switch would do, from the dock's stored records, the dock being driven
// as it is now and the applications installed and running now. It writes nothing,
// restarts nothing, and asks no application anything. The tiles are made by the code that
// writes them, and the applications to quit and open by the code that quits and opens them,
// so the preview and the switch cannot disagree.
class SwitchPreview {
public:
    SwitchPreview(const DockTarget &target, const platform::Workspace &workspace);

    // None when no dock has the id.
    std::optional<SwitchPreviewReport> preview(const DockLibrary &library,
                                               const QUuid &profileID) const;
    // The dock after the active one, as the next-dock switch picks it; none with no docks.
    std::optional<SwitchPreviewReport> previewNext(const DockLibrary &library) const;

private:
    SwitchPreviewReport previewWrite(const DockLibrary &library, const DockProfile &dock) const;

    const DockTarget &m_target;
    const platform::Workspace &m_workspace;
};

} // namespace moorvane
