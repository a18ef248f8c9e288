/*
 * Turns a SwitchPreviewReport into one QJsonObject built from the key names declared on
 * SwitchPreviewJson. The helpers in the anonymous namespace build the parts that repeat. Tile
 * lists become arrays of name, identity and one-based places, and each side of the Dock becomes an
 * object of added, removed and moved arrays. toJson then builds the settings, quit, open,
 * left-out, not-shown and missing-application arrays and nests them under their keys next to the
 * dock's id and name.
 */
#include "core/automation/SwitchPreviewJson.h"

#include "core/json/LibraryCodec.h"

#include <QJsonArray>

namespace moorvane {

namespace {

using Json = SwitchPreviewJson;

// Converts a zero-based index into the one-based number a person counts, stored as a JSON double:
// index 0 gives 1, index 4 gives 5. An absent index gives a null value.
QJsonValue place(const std::optional<qsizetype> &index) {
    return index ? QJsonValue(double(*index + 1)) : QJsonValue();
}

QJsonArray tiles(const QList<TileChanges::Tile> &changed) {
    QJsonArray array;
    for (const TileChanges::Tile &tile : changed) {
        QJsonObject object{{Json::nameKey, tile.name}, {Json::identityKey, tile.identity}};
        // The key is written only when the tile has that place, so a tile without one has no
        // "from" or "to" key at all rather than a null.
        if (tile.from) {
            object.insert(Json::fromKey, place(tile.from));
        }
        if (tile.to) {
            object.insert(Json::toKey, place(tile.to));
        }
        array.append(object);
    }
    return array;
}

QJsonObject side(const TileChanges &changes) {
    return {{Json::addedKey, tiles(changes.added)},
            {Json::removedKey, tiles(changes.removed)},
            {Json::movedKey, tiles(changes.moved)}};
}

// Every side other than applications is labelled with the others key.
QString sideName(SwitchPreviewReport::Side side) {
    return side == SwitchPreviewReport::Side::applications ? Json::applicationsKey
                                                           : Json::othersKey;
}

} // namespace

// The name comes from title(). The bundle identifier key is present only when the item has one.
QJsonObject SwitchPreviewJson::application(const DockItem &item) {
    QJsonObject object{{nameKey, item.title()}};
    if (item.bundleIdentifier) {
        object.insert(bundleIdentifierKey, *item.bundleIdentifier);
    }
    return object;
}

QJsonObject SwitchPreviewJson::toJson(const SwitchPreviewReport &report) {
    QJsonArray settings;
    for (const SwitchPreviewReport::SettingChange &change : report.settings) {
        settings.append(
            QJsonObject{{keyKey, change.key}, {fromKey, change.from}, {toKey, change.to}});
    }
    QJsonArray quit;
    for (const QString &identifier : report.actions.toQuit) {
        quit.append(QJsonObject{{bundleIdentifierKey, identifier}});
    }
    QJsonArray open;
    for (const SwitchPlan::Opening &opening : report.actions.toOpen) {
        // Starts from the shared name and bundle identifier form, then adds the path, the target
        // only when one is set, and the running flag.
        QJsonObject object = application(opening.item);
        object.insert(pathKey, opening.applicationPath);
        if (opening.target) {
            object.insert(targetKey, opening.target->toString());
        }
        object.insert(runningKey, opening.running);
        open.append(object);
    }
    // Within toJson this lambda hides the namespace-level tiles() and writes left-out items as
    // side, name and optional bundle identifier. Both leftOut and notShown use it.
    const auto tiles = [](const QList<SwitchPreviewReport::LeftOut> &items) {
        QJsonArray array;
        for (const SwitchPreviewReport::LeftOut &item : items) {
            QJsonObject object{{sideKey, sideName(item.side)}, {nameKey, item.name}};
            if (item.bundleIdentifier) {
                object.insert(bundleIdentifierKey, *item.bundleIdentifier);
            }
            array.append(object);
        }
        return array;
    };
    QJsonArray missing;
    for (const DockItem &item : report.missingApplications) {
        missing.append(application(item));
    }
    // Every key is written even when its array is empty. The dock id is written in LibraryCodec's
    // UUID format.
    return {
        {dockKey,
         QJsonObject{{idKey, LibraryCodec::formatUuid(report.dockID)}, {nameKey, report.dockName}}},
        {alreadyOnDockKey, report.alreadyOnDock},
        {applicationsKey, side(report.applications)},
        {othersKeptKey, report.keepsOthers},
        {othersKey, side(report.others)},
        {settingsKey, settings},
        {quitKey, quit},
        {openKey, open},
        {leftOutKey, tiles(report.leftOut)},
        {notShownKey, tiles(report.notShown)},
        {settingsNotShownKey, QJsonArray::fromStringList(report.settingsNotShown)},
        {missingApplicationsKey, missing},
    };
}

} // namespace moorvane
