#pragma once

#include "core/model/DisplayRule.h"
#include "core/model/DockProfile.h"
#include "core/model/KeepOpenApp.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <functional>
#include <optional>

namespace moorvane {

// The whole saved state: every dock, the active one, display rules and the keep-open list.
// A plain value: the caller saves after changing it.
struct DockLibrary {
    static constexpr int currentSchemaVersion = 4;

    // None when the dock being driven has no documents side to take a list from.
    using OthersSupplier = std::function<std::optional<QList<DockOtherItem>>()>;

    int schemaVersion = currentSchemaVersion;
    QList<DockProfile> profiles;
    std::optional<QUuid> activeProfileID;
    std::optional<QString> lastAppliedSignature;
    std::optional<QUuid> focusRestoreProfileID;
    std::optional<QList<DisplayRule>> displayRules;
    std::optional<QList<KeepOpenApp>> alwaysKeepOpen;

    DockLibrary() = default;
    DockLibrary(const QList<DockProfile> &profiles, const std::optional<QUuid> &activeProfileID,
                const std::optional<QString> &lastAppliedSignature,
                const std::optional<QUuid> &focusRestoreProfileID);

    std::optional<DockProfile> profile(const QUuid &id) const;
    // The dock after the given one, wrapping round; the first dock for no or an unknown id.
    std::optional<DockProfile> profileAfter(const std::optional<QUuid> &id) const;
    // Whether the dock is the active one and a Dock with this live signature shows it: its
    // saved layout, or what the Dock held right after it was written.
    bool isOnDock(const QUuid &id, const QString &liveSignature) const;
    void upsert(const DockProfile &profile);
    // Removes the dock and everything that points to it.
    void remove(const QUuid &id);

    // Gives every dock without a documents-side list a copy of the supplier's list, with
    // fresh tile ids per dock; without one from the supplier they stay without. The supplier
    // is called at most once, and only when needed.
    void fillMissingOthers(const OthersSupplier &supplier);
    // Brings a library read from disk up to the current schema.
    void migrate(const OthersSupplier &currentOthers);
    // Gives a fresh id to every dock whose id an earlier dock has, so that each dock can be
    // named and used; what pointed to the id keeps pointing to the first. Returns the names
    // of the docks that got one.
    QStringList giveDuplicatesFreshIds();

    bool operator==(const DockLibrary &) const = default;
};

} // namespace moorvane
