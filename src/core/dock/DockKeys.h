/*
 * Collects the preference-domain keys, tile dictionary keys and tile-type values as shared
 * constants, so that the tile parser and the location code match the same spellings.
 */
#pragma once

#include <QString>

namespace moorvane {

// The names the Dock uses in its preference domain and inside its tiles.
struct DockKeys {
    // Domain keys.
    static inline const QString persistentApps = QStringLiteral("persistent-apps");
    static inline const QString persistentOthers = QStringLiteral("persistent-others");
    static inline const QString tileSize = QStringLiteral("tilesize");
    static inline const QString magnification = QStringLiteral("magnification");
    static inline const QString largeSize = QStringLiteral("largesize");
    static inline const QString orientation = QStringLiteral("orientation");
    static inline const QString autohide = QStringLiteral("autohide");
    static inline const QString showRecents = QStringLiteral("show-recents");

    // A tile dictionary.
    static inline const QString tileType = QStringLiteral("tile-type");
    // The tile parser drops any tile whose tile-data is not a dictionary.
    static inline const QString tileData = QStringLiteral("tile-data");

    // Inside "tile-data".
    static inline const QString fileData = QStringLiteral("file-data");
    // On the applications side, a tile without this key gets its identifier from the bundle
    // inspector, and only when its path is local and absolute.
    static inline const QString bundleIdentifier = QStringLiteral("bundle-identifier");
    // When this label is missing on the applications side, the bundle's display name is used
    // instead, under the same local-path condition as the identifier.
    static inline const QString fileLabel = QStringLiteral("file-label");
    static inline const QString fileType = QStringLiteral("file-type");
    // These three options are read as integers. A missing one, or one the matching FromRaw
    // function rejects, falls back to folder, date modified and automatic.
    static inline const QString displayAs = QStringLiteral("displayas");
    static inline const QString arrangement = QStringLiteral("arrangement");
    static inline const QString showAs = QStringLiteral("showas");
    // A link tile keeps its address under url and then _CFURLString, exactly as stored. If that
    // address is missing or empty, the tile is dropped.
    static inline const QString url = QStringLiteral("url");
    static inline const QString label = QStringLiteral("label");

    // Inside "file-data" and "url".
    static inline const QString urlString = QStringLiteral("_CFURLString");
    // DockLocation::pathOf reads this as an integer, and a missing value reads as 0. The value 15
    // marks a URL and 0 marks a plain path.
    static inline const QString urlStringType = QStringLiteral("_CFURLStringType");

    // Values of "tile-type".
    static inline const QString fileTile = QStringLiteral("file-tile");
    // A directory tile or URL tile found on the applications side is skipped. On the documents
    // side, a directory tile always becomes a folder.
    static inline const QString directoryTile = QStringLiteral("directory-tile");
    static inline const QString urlTile = QStringLiteral("url-tile");
    // The parser reads all three spacer values as the library's single spacer kind, so the
    // spacer's size is not kept.
    static inline const QString spacerTile = QStringLiteral("spacer-tile");
    static inline const QString smallSpacerTile = QStringLiteral("small-spacer-tile");
    static inline const QString flexSpacerTile = QStringLiteral("flex-spacer-tile");

    // The "file-type" the Dock gives a folder on the documents side.
    static constexpr qint64 folderFileType = 2;
};

} // namespace moorvane
