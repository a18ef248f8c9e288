#pragma once

#include "core/model/DockItem.h"
#include "core/switching/SwitchPlan.h"
#include "core/switching/TileChanges.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <optional>

namespace moorvane {

// What switching to a dock would do to the Dock and the running applications, worked out
// without doing any of it.
struct SwitchPreviewReport {
    enum class Side { applications, others };

    // A Dock setting that would change, in the values the Dock stores.
    struct SettingChange {
        QString key;
        QJsonValue from;
        QJsonValue to;

        bool operator==(const SettingChange &) const = default;
    };
    // A tile of the dock that would not be written: there is nothing for it to point at.
    struct LeftOut {
        Side side = Side::applications;
        QString name;
        std::optional<QString> bundleIdentifier;

        bool operator==(const LeftOut &) const = default;
    };

    QUuid dockID;
    QString dockName;
    // The Dock shows the dock already: the switch writes nothing, restarts nothing and asks
    // no application anything.
    bool alreadyOnDock = false;
    // The switch would fail before touching anything (the dock being driven cannot be read):
    // the sentence it would fail with. Nothing else is worked out then.
    QString refusal{};
    TileChanges applications{};
    // The dock has no documents side of its own: the Dock's is left as it is.
    bool keepsOthers = false;
    TileChanges others{};
    // Empty when the dock leaves the Dock's settings alone or they are the same.
    QList<SettingChange> settings{};
    SwitchPlan actions{};
    QList<LeftOut> leftOut{};
    // Tiles of the dock this dock cannot show (a spacer, the documents side of a dock without
    // one): left out of the write, kept in the dock's records.
    QList<LeftOut> notShown{};
    // The dock's settings this dock has no counterpart for, when the dock carries settings.
    QStringList settingsNotShown{};
    // Applications written to the Dock that are not on this machine: the Dock shows them
    // as missing.
    QList<DockItem> missingApplications{};

    bool operator==(const SwitchPreviewReport &) const = default;
};

} // namespace moorvane
