#pragma once

#include "core/switching/SwitchPreviewReport.h"

#include <QJsonObject>
#include <QString>

namespace moorvane {

// The one JSON form of a switch preview: what `moorvane use --dry-run --json` prints, what
// the bus's PreviewDock answers, and what the command line reads back from the bus. Places
// count from 1, as the Dock is counted by a person; every list is an array, empty when
// nothing would happen.
class SwitchPreviewJson {
public:
    static inline const QString dockKey = QStringLiteral("dock");
    static inline const QString idKey = QStringLiteral("id");
    static inline const QString nameKey = QStringLiteral("name");
    static inline const QString alreadyOnDockKey = QStringLiteral("alreadyOnDock");
    // {"added", "removed", "moved"}, each an array of tiles.
    static inline const QString applicationsKey = QStringLiteral("applications");
    static inline const QString othersKey = QStringLiteral("others");
    // True when the dock leaves the Dock's documents side as it is.
    static inline const QString othersKeptKey = QStringLiteral("othersKept");
    static inline const QString addedKey = QStringLiteral("added");
    static inline const QString removedKey = QStringLiteral("removed");
    static inline const QString movedKey = QStringLiteral("moved");
    // A tile: "name", "identity" (its layout signature), "from" and/or "to".
    static inline const QString identityKey = QStringLiteral("identity");
    static inline const QString fromKey = QStringLiteral("from");
    static inline const QString toKey = QStringLiteral("to");
    // [{"key", "from", "to"}] in the Dock's own keys and values.
    static inline const QString settingsKey = QStringLiteral("settings");
    static inline const QString keyKey = QStringLiteral("key");
    // [{"bundleIdentifier"}]
    static inline const QString quitKey = QStringLiteral("quit");
    // [{"name", "bundleIdentifier", "path", "target", "running"}]
    static inline const QString openKey = QStringLiteral("open");
    static inline const QString pathKey = QStringLiteral("path");
    static inline const QString targetKey = QStringLiteral("target");
    static inline const QString runningKey = QStringLiteral("running");
    // [{"side": "applications" or "others", "name", "bundleIdentifier"}]
    static inline const QString leftOutKey = QStringLiteral("leftOut");
    static inline const QString sideKey = QStringLiteral("side");
    static inline const QString notShownKey = QStringLiteral("notShown");
    static inline const QString settingsNotShownKey = QStringLiteral("settingsNotShown");
    // [{"name", "bundleIdentifier"}]
    static inline const QString missingApplicationsKey = QStringLiteral("missingApplications");
    static inline const QString bundleIdentifierKey = QStringLiteral("bundleIdentifier");

    static QJsonObject toJson(const SwitchPreviewReport &report);
    // An application by its name and, when it has one, its bundle identifier.
    static QJsonObject application(const DockItem &item);
};

} // namespace moorvane
