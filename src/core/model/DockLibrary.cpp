#include "core/model/DockLibrary.h"

#include "core/signature/DockLayout.h"

#include <QSet>
#include <algorithm>

namespace moorvane {

namespace {

// Schemas before 3 never recorded the documents side of a dock.
constexpr int firstSchemaWithOthers = 3;

} // namespace

DockLibrary::DockLibrary(const QList<DockProfile> &docks, const std::optional<QUuid> &active,
                         const std::optional<QString> &lastSignature,
                         const std::optional<QUuid> &focusRestore)
    : profiles(docks)
    , activeProfileID(active)
    , lastAppliedSignature(lastSignature)
    , focusRestoreProfileID(focusRestore) {}

std::optional<DockProfile> DockLibrary::profile(const QUuid &id) const {
    for (const DockProfile &dock : profiles) {
        if (dock.id == id)
            return dock;
    }
    return std::nullopt;
}

bool DockLibrary::isOnDock(const QUuid &id, const QString &liveSignature) const {
    if (activeProfileID != id) {
        return false;
    }
    const std::optional<DockProfile> dock = profile(id);
    if (!dock) {
        return false;
    }
    // What the Dock held right after the dock was written counts as the dock: applying may
    // leave out tiles it cannot write.
    return DockLayout::equal(liveSignature, dock->layoutSignature()) ||
           (lastAppliedSignature && DockLayout::equal(liveSignature, *lastAppliedSignature));
}

std::optional<DockProfile> DockLibrary::profileAfter(const std::optional<QUuid> &id) const {
    if (profiles.isEmpty())
        return std::nullopt;
    if (id) {
        for (qsizetype i = 0; i < profiles.size(); ++i) {
            if (profiles.at(i).id == *id)
                return profiles.at((i + 1) % profiles.size());
        }
    }
    return profiles.constFirst();
}

void DockLibrary::upsert(const DockProfile &dock) {
    for (DockProfile &existing : profiles) {
        if (existing.id == dock.id) {
            existing = dock;
            return;
        }
    }
    profiles.append(dock);
}

void DockLibrary::remove(const QUuid &id) {
    profiles.removeIf([&id](const DockProfile &dock) { return dock.id == id; });
    // The last applied signature describes the active dock, so it goes with it.
    if (activeProfileID == id) {
        activeProfileID.reset();
        lastAppliedSignature.reset();
    }
    if (focusRestoreProfileID == id)
        focusRestoreProfileID.reset();
    if (displayRules)
        displayRules->removeIf([&id](const DisplayRule &rule) { return rule.profileID == id; });
}

void DockLibrary::fillMissingOthers(const OthersSupplier &supplier) {
    const bool anyMissing = std::any_of(profiles.cbegin(), profiles.cend(),
                                        [](const DockProfile &dock) { return !dock.otherItems; });
    if (!anyMissing)
        return;

    const std::optional<QList<DockOtherItem>> others = supplier();
    if (!others)
        return;
    for (DockProfile &dock : profiles) {
        if (dock.otherItems)
            continue;
        // Tile ids must stay unique across the library, so each dock gets its own.
        QList<DockOtherItem> copy = *others;
        for (DockOtherItem &tile : copy)
            tile.id = QUuid::createUuid();
        dock.otherItems = copy;
    }
}

QStringList DockLibrary::giveDuplicatesFreshIds() {
    QSet<QUuid> seen;
    QStringList renamed;
    for (DockProfile &dock : profiles) {
        if (seen.contains(dock.id)) {
            dock.id = QUuid::createUuid();
            renamed.append(dock.name);
        }
        seen.insert(dock.id);
    }
    return renamed;
}

void DockLibrary::migrate(const OthersSupplier &currentOthers) {
    if (schemaVersion < firstSchemaWithOthers) {
        fillMissingOthers(currentOthers);
        schemaVersion = currentSchemaVersion;
    } else if (schemaVersion < currentSchemaVersion) {
        schemaVersion = currentSchemaVersion;
    }
    // Later schemas record the list, but a file written by hand may still lack one.
    fillMissingOthers(currentOthers);
}

} // namespace moorvane
