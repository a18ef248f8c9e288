#include "dock/DockPreferencesReader.h"

#include "core/dock/DockApplicator.h"
#include "core/dock/DockKeys.h"
#include "core/dock/DockTileParser.h"
#include "platform/linux/system/LinuxProcessRunner.h"
#include "platform/linux/system/PlistFileDockPreferenceDomain.h"

namespace moorvane::standin {

namespace {

// Empty for any other tile type; the caller then hands the tile to the parser instead.
std::optional<StandInTile::Kind> spacerKind(const QString &tileType) {
    if (tileType == DockKeys::spacerTile) {
        return StandInTile::Kind::spacer;
    }
    if (tileType == DockKeys::smallSpacerTile) {
        return StandInTile::Kind::smallSpacer;
    }
    if (tileType == DockKeys::flexSpacerTile) {
        return StandInTile::Kind::flexibleSpacer;
    }
    return std::nullopt;
}

// Links, and any kind not named in the switch, become link tiles.
StandInTile::Kind otherKind(DockOtherItem::Kind kind) {
    switch (kind) {
    case DockOtherItem::Kind::folder:
        return StandInTile::Kind::folder;
    case DockOtherItem::Kind::file:
        return StandInTile::Kind::file;
    case DockOtherItem::Kind::link:
        break;
    }
    return StandInTile::Kind::link;
}

} // namespace

DockPreferencesReader::DockPreferencesReader(const platform::BundleInspector &bundles,
                                             const platform::Workspace &workspace)
    : m_bundles(bundles)
    , m_workspace(workspace) {}

StandInLayout DockPreferencesReader::read(const QString &preferencesPath) const {
    PlistFileDockPreferenceDomain domain(preferencesPath);
    // Only read here: the runner is what the applicator is made with, never run.
    LinuxProcessRunner unused;
    DockApplicator applicator(domain, m_bundles, m_workspace, unused);
    const DockTileParser parser(m_bundles);

    StandInLayout layout;
    // The problem travels with the layout, so the caller can show why the layout may be empty.
    layout.problem = applicator.preferencesProblem();
    layout.appearance = applicator.readAppearance();
    // Views live only as long as the value they look into.
    const PlistValue stored = applicator.readRawPersistentApps();
    for (const PlistNode &tile : stored.node().elements()) {
        if (const std::optional<StandInTile::Kind> spacer =
                spacerKind(tile.member(DockKeys::tileType).toString().value_or(QString()))) {
            // Spacers carry only their kind; label, identifier, path and url stay empty.
            layout.applications.append(StandInTile{*spacer, {}, {}, {}, {}});
            continue;
        }
        // Tiles the parser cannot read are skipped, so the layout can hold fewer tiles than the
        // file does.
        const std::optional<DockItem> item = parser.parseTile(tile);
        if (!item) {
            continue;
        }
        // The path is resolved through the applicator from the bundle identifier and the bookmark
        // path, so an application tile can still end up with no path, which DockWindow::open then
        // ignores.
        layout.applications.append(StandInTile{
            StandInTile::Kind::application,
            item->title(),
            item->bundleIdentifier,
            applicator.resolveApplicationPath(item->bundleIdentifier, item->bookmarkPath),
            {}});
    }
    // Other items keep the applicator's order and form the second side of the Dock, after the
    // divider.
    for (const DockOtherItem &item : applicator.readOtherItems()) {
        layout.others.append(
            StandInTile{otherKind(item.kind), item.title(), {}, item.path, item.url});
    }
    return layout;
}

} // namespace moorvane::standin
