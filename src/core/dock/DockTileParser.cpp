/*
 * Turns one Dock tile dictionary into a library record. parseTile handles the applications side
 * and parseOtherTile the documents side, and each returns none for a tile it cannot use. Both read
 * the location through DockLocation::pathOf on the tile's file-data. Application tiles fill in a
 * missing bundle identifier or name from the bundle inspector, but only for an absolute path.
 * Every record gets a fresh random UUID, so parsing the same tile twice gives two different ids.
 */
#include "core/dock/DockTileParser.h"

#include "core/dock/DockKeys.h"
#include "core/dock/DockLocation.h"
#include "core/model/FolderOptions.h"

#include <QUuid>

namespace moorvane {

namespace {

// The "file-type" the Dock gives a mounted volume, which it shows as a folder.
constexpr qint64 volumeFileType = 3;

// Only these three tile types count as spacers; an empty or missing tile-type does not.
bool isSpacer(const QString &tileType) {
    return tileType == DockKeys::spacerTile || tileType == DockKeys::smallSpacerTile ||
           tileType == DockKeys::flexSpacerTile;
}

// Each option missing from the tile is passed to its FromRaw function as -1. Whatever that
// function rejects falls back to the Dock's own default.
DockOtherItem folderItem(const PlistNode &tileData, const QString &path,
                         const std::optional<QString> &label) {
    // Options a folder tile does not store read as the Dock's own defaults.
    const FolderDisplay display =
        folderDisplayFromRaw(tileData.member(DockKeys::displayAs).toInteger().value_or(-1))
            .value_or(FolderDisplay::folder);
    const FolderSort sort =
        folderSortFromRaw(tileData.member(DockKeys::arrangement).toInteger().value_or(-1))
            .value_or(FolderSort::dateModified);
    const FolderView view =
        folderViewFromRaw(tileData.member(DockKeys::showAs).toInteger().value_or(-1))
            .value_or(FolderView::automatic);
    return DockOtherItem::folder(QUuid::createUuid(), path, label, display, sort, view);
}

// The address is kept as stored and is not normalized through DockLocation. The label may be
// missing.
std::optional<DockOtherItem> linkItem(const PlistNode &tileData) {
    const std::optional<QString> url =
        tileData.member(DockKeys::url).member(DockKeys::urlString).toString();
    if (!url || url->isEmpty()) {
        return std::nullopt;
    }
    return DockOtherItem::link(QUuid::createUuid(), *url,
                               tileData.member(DockKeys::label).toString());
}

} // namespace

DockTileParser::DockTileParser(const platform::BundleInspector &bundles)
    : m_bundles(bundles) {}

std::optional<DockItem> DockTileParser::parseTile(const PlistNode &tile) const {
    // A missing tile-type reads as an empty string, which falls through to the application branch
    // below.
    const QString tileType = tile.member(DockKeys::tileType).toString().value_or(QString());
    if (isSpacer(tileType)) {
        // Small and flexible spacers are kept as the one kind of spacer the library knows.
        return DockItem::spacer(QUuid::createUuid());
    }
    if (tileType == DockKeys::directoryTile || tileType == DockKeys::urlTile) {
        return std::nullopt;
    }
    // Everything else on this side, documents and unknown kinds included, opens as an
    // application tile.
    const PlistNode tileData = tile.member(DockKeys::tileData);
    if (!tileData.isDictionary()) {
        return std::nullopt;
    }
    const std::optional<QString> path = DockLocation::pathOf(tileData.member(DockKeys::fileData));

    // Only a bundle on this machine is asked: a relative path would be looked up in the
    // folder the command runs in.
    const bool local = path && DockLocation::isLocalPath(*path);
    std::optional<QString> identifier = tileData.member(DockKeys::bundleIdentifier).toString();
    // Only a missing identifier is looked up; one stored in the tile is kept as it is.
    if (!identifier && local) {
        identifier = bundleIdentifier(*path);
    }
    std::optional<QString> name = tileData.member(DockKeys::fileLabel).toString();
    if (!name && local) {
        name = displayName(*path);
    }
    // Either an identifier or a path is enough. For example, a tile with a bundle-identifier but
    // no file-data still becomes an application record without a path.
    if (!identifier && !path) {
        return std::nullopt;
    }
    return DockItem::application(QUuid::createUuid(), identifier, path, name);
}

std::optional<DockOtherItem> DockTileParser::parseOtherTile(const PlistNode &tile) const {
    const QString tileType = tile.member(DockKeys::tileType).toString().value_or(QString());
    const PlistNode tileData = tile.member(DockKeys::tileData);
    // Unlike parseTile, this checks tile-data before the tile type, so even a URL tile without a
    // dictionary is dropped.
    if (!tileData.isDictionary()) {
        return std::nullopt;
    }
    if (tileType == DockKeys::urlTile) {
        return linkItem(tileData);
    }
    // Spacers and unknown tile types are dropped on this side.
    if (tileType != DockKeys::directoryTile && tileType != DockKeys::fileTile) {
        return std::nullopt;
    }
    const std::optional<QString> path = DockLocation::pathOf(tileData.member(DockKeys::fileData));
    if (!path) {
        return std::nullopt;
    }
    const std::optional<QString> label = tileData.member(DockKeys::fileLabel).toString();
    const std::optional<qint64> fileType = tileData.member(DockKeys::fileType).toInteger();
    // A file tile still becomes a folder when its file-type is the folder value 2 or the volume
    // value 3. Otherwise it becomes a plain file.
    if (tileType == DockKeys::directoryTile || fileType == DockKeys::folderFileType ||
        fileType == volumeFileType) {
        return folderItem(tileData, *path, label);
    }
    return DockOtherItem::file(QUuid::createUuid(), *path, label);
}

std::optional<QString> DockTileParser::bundleIdentifier(const QString &path) const {
    return m_bundles.bundleIdentifier(path);
}

QString DockTileParser::displayName(const QString &path) const {
    // QString::remove drops every ".app", not only a trailing one. For example, "My.app Tool.app"
    // becomes "My Tool".
    return m_bundles.displayName(path).remove(QStringLiteral(".app"));
}

} // namespace moorvane
