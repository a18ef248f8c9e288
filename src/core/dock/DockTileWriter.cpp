/*
 * Builds the Dock's tile dictionaries from items. Each tile is made by tile(), which joins a fresh
 * "GUID", a tile type and a data dictionary; the data comes from one builder per kind, and every
 * path or address inside it is wrapped by location() as a URL string with its type.
 * applicationTile() first resolves the application's path through the workspace, while otherTile()
 * reads the item's own path or url. An item with nothing to point at gives no tile, and the caller
 * skips it.
 */
#include "core/dock/DockTileWriter.h"

#include "core/dock/DockKeys.h"
#include "core/dock/DockLocation.h"
#include "core/model/ApplicationPath.h"
#include "core/model/FolderOptions.h"

#include <QRandomGenerator>

namespace moorvane {

namespace {

// "file-type" values of the tiles Moorvane writes.
constexpr qint64 fileFileType = 41;
// "directory" marks a folder tile.
constexpr qint64 directoryFlag = 1;

const QString guidKey = QStringLiteral("GUID");
const QString directoryKey = QStringLiteral("directory");

// Treats an empty string like an absent one, so an item holding "" gives no tile, just as one
// holding nothing does.
bool isMissing(const std::optional<QString> &text) {
    return !text || text->isEmpty();
}

// Every location is a two-member dictionary: the URL string and its type number, both taken as
// given from the stored form.
PlistValue location(const DockLocation::Stored &stored) {
    PlistValue result = PlistValue::dictionary();
    result.setMember(DockKeys::urlString, PlistValue::string(stored.string));
    result.setMember(DockKeys::urlStringType, PlistValue::integer(stored.type));
    return result;
}

// A link's address is kept as typed, in the URL form.
PlistValue location(const QString &urlString) {
    return location(DockLocation::Stored{urlString, DockLocation::fileURLType});
}

// Gives the same three-member shape to every tile kind, spacers included; only the type string and
// the data differ.
PlistValue tile(qint64 guid, const QString &tileType, const PlistValue &tileData) {
    PlistValue result = PlistValue::dictionary();
    result.setMember(guidKey, PlistValue::integer(guid));
    result.setMember(DockKeys::tileType, PlistValue::string(tileType));
    result.setMember(DockKeys::tileData, tileData);
    return result;
}

PlistValue linkData(const DockOtherItem &item) {
    PlistValue data = PlistValue::dictionary();
    data.setMember(DockKeys::label, PlistValue::string(item.title()));
    data.setMember(DockKeys::url, location(*item.url));
    return data;
}

PlistValue fileData(const DockOtherItem &item) {
    PlistValue data = PlistValue::dictionary();
    // Passes false to storedForm, where folderData and applicationTile pass true.
    data.setMember(DockKeys::fileData, location(DockLocation::storedForm(*item.path, false)));
    data.setMember(DockKeys::fileLabel, PlistValue::string(item.title()));
    data.setMember(DockKeys::fileType, PlistValue::integer(fileFileType));
    return data;
}

PlistValue folderData(const DockOtherItem &item) {
    PlistValue data = PlistValue::dictionary();
    data.setMember(DockKeys::fileData, location(DockLocation::storedForm(*item.path, true)));
    data.setMember(DockKeys::fileLabel, PlistValue::string(item.title()));
    data.setMember(DockKeys::fileType, PlistValue::integer(DockKeys::folderFileType));
    data.setMember(directoryKey, PlistValue::integer(directoryFlag));
    // Each folder option that the item leaves unset gets the Dock's default, so a folder tile
    // always carries all three options.
    data.setMember(DockKeys::displayAs,
                   PlistValue::integer(rawValue(item.display.value_or(dockDefaultFolderDisplay))));
    data.setMember(DockKeys::arrangement,
                   PlistValue::integer(rawValue(item.sort.value_or(dockDefaultFolderSort))));
    data.setMember(DockKeys::showAs,
                   PlistValue::integer(rawValue(item.view.value_or(dockDefaultFolderView))));
    return data;
}

} // namespace

DockTileWriter::DockTileWriter(const platform::Workspace &workspace)
    : m_workspace(workspace) {}

std::optional<PlistValue> DockTileWriter::applicationTile(const DockItem &item) const {
    if (item.kind == DockItem::Kind::spacer) {
        return tile(freshGUID(), DockKeys::spacerTile, PlistValue::dictionary());
    }
    // Prefers the application installed for the identifier over the stored path, so a moved
    // application still gets a tile; only when both give nothing, or give "", is the item dropped.
    const std::optional<QString> path =
        resolveApplicationPath(m_workspace, item.bundleIdentifier, item.bookmarkPath);
    if (isMissing(path)) {
        return std::nullopt;
    }
    PlistValue data = PlistValue::dictionary();
    data.setMember(DockKeys::fileData, location(DockLocation::storedForm(*path, true)));
    data.setMember(DockKeys::fileType, PlistValue::integer(fileFileType));
    // The label and identifier are optional members, left out when missing or empty rather than
    // written as empty strings.
    if (!isMissing(item.displayName)) {
        data.setMember(DockKeys::fileLabel, PlistValue::string(*item.displayName));
    }
    if (!isMissing(item.bundleIdentifier)) {
        data.setMember(DockKeys::bundleIdentifier, PlistValue::string(*item.bundleIdentifier));
    }
    return tile(freshGUID(), DockKeys::fileTile, data);
}

std::optional<PlistValue> DockTileWriter::otherTile(const DockOtherItem &item) const {
    // The GUID is drawn before the kind is checked, so an item that is then refused still uses up
    // one random draw.
    const qint64 guid = freshGUID();
    switch (item.kind) {
    case DockOtherItem::Kind::link:
        if (isMissing(item.url)) {
            return std::nullopt;
        }
        return tile(guid, DockKeys::urlTile, linkData(item));
    case DockOtherItem::Kind::file:
        if (isMissing(item.path)) {
            return std::nullopt;
        }
        return tile(guid, DockKeys::fileTile, fileData(item));
    case DockOtherItem::Kind::folder:
        if (isMissing(item.path)) {
            return std::nullopt;
        }
        return tile(guid, DockKeys::directoryTile, folderData(item));
    }
    // Reached only when the kind matches none of the cases above.
    return std::nullopt;
}

std::optional<QString>
DockTileWriter::resolveApplicationPath(const platform::Workspace &workspace,
                                       const std::optional<QString> &bundleIdentifier,
                                       const std::optional<QString> &fallbackPath) {
    return ApplicationPath::resolve(workspace, bundleIdentifier, fallbackPath);
}

qint64 DockTileWriter::freshGUID() {
    // bounded() leaves out its upper bound, so the draw spans 1 to 2^63 - 1. Zero is never drawn,
    // and a 2^63 that would not fit in a qint64 is never drawn either.
    constexpr quint64 limit = quint64(1) << 63; // exclusive: the largest value is 2^63 - 1
    return static_cast<qint64>(QRandomGenerator::system()->bounded(quint64(1), limit));
}

} // namespace moorvane
