#pragma once

#include "core/model/DockItem.h"
#include "core/model/DockOtherItem.h"
#include "platform/BundleInspector.h"
#include "plist/PlistNode.h"

#include <QString>
#include <optional>

namespace moorvane {

// Turns the Dock's tile dictionaries into items. A tile that cannot be understood gives
// nothing and the caller skips it; every item made gets a fresh id.
class DockTileParser {
public:
    explicit DockTileParser(const platform::BundleInspector &bundles);

    // A tile of "persistent-apps": an application or a spacer.
    std::optional<DockItem> parseTile(const PlistNode &tile) const;
    // A tile of "persistent-others": a folder, a file or a link.
    std::optional<DockOtherItem> parseOtherTile(const PlistNode &tile) const;

    std::optional<QString> bundleIdentifier(const QString &path) const;
    // The file manager's name for the path with every ".app" removed.
    QString displayName(const QString &path) const;

private:
    const platform::BundleInspector &m_bundles;
};

} // namespace moorvane
