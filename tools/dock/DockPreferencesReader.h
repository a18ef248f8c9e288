#pragma once

#include "dock/StandInLayout.h"
#include "platform/BundleInspector.h"
#include "platform/Workspace.h"

#include <QString>

namespace moorvane::standin {

// Reads the Dock's preference file with Moorvane's own tile reader, so that the stand-in
// shows what Moorvane wrote exactly as Moorvane itself would read it back; only the kind of
// each spacer, which the library does not keep, is taken from the tile itself.
class DockPreferencesReader {
public:
    DockPreferencesReader(const platform::BundleInspector &bundles,
                          const platform::Workspace &workspace);

    // Never fails: a file that cannot be read gives an empty layout with the reason.
    StandInLayout read(const QString &preferencesPath) const;

private:
    const platform::BundleInspector &m_bundles;
    const platform::Workspace &m_workspace;
};

} // namespace moorvane::standin
