#pragma once

#include "core/model/DockItem.h"
#include "core/model/DockOtherItem.h"
#include "platform/Workspace.h"
#include "plist/PlistValue.h"

#include <QString>
#include <optional>

namespace moorvane {

// Turns items into the Dock's tile dictionaries, the reverse of DockTileParser. Every tile
// gets a fresh random "GUID"; an item with nothing to point at gives no tile.
class DockTileWriter {
public:
    explicit DockTileWriter(const platform::Workspace &workspace);

    // A tile of "persistent-apps": an application or a spacer.
    std::optional<PlistValue> applicationTile(const DockItem &item) const;
    // A tile of "persistent-others": a folder, a file or a link.
    std::optional<PlistValue> otherTile(const DockOtherItem &item) const;

    // The installed application for the identifier, else the stored path as it is (it may no
    // longer exist), else none.
    static std::optional<QString>
    resolveApplicationPath(const platform::Workspace &workspace,
                           const std::optional<QString> &bundleIdentifier,
                           const std::optional<QString> &fallbackPath);
    // A fresh random value in 1...2^63 - 1, as the Dock gives its tiles.
    static qint64 freshGUID();

private:
    const platform::Workspace &m_workspace;
};

} // namespace moorvane
