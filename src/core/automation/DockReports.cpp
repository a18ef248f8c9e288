/*
 * Builds the status and list reports from a library, a live signature and the workspace that says
 * which applications can be found. status describes only the active dock; listed gathers one
 * ListedDock per profile and list turns those records into the JSON array, so the printed list and
 * the JSON come from one source. liveDockName looks beyond the active dock to name whichever saved
 * dock the live Dock matches.
 */
#include "core/automation/DockReports.h"

#include "core/automation/SwitchPreviewJson.h"
#include "core/dock/MissingApplications.h"
#include "core/json/LibraryCodec.h"
#include "core/model/DockLibrary.h"
#include "core/signature/DockLayout.h"

namespace moorvane {

namespace {

QJsonArray missingApplications(const platform::Workspace &workspace, const QList<DockItem> &items) {
    QJsonArray missing;
    // Each application MissingApplications reports becomes one JSON object, in the order it gives
    // them.
    for (const DockItem &item : MissingApplications::in(workspace, items)) {
        missing.append(SwitchPreviewJson::application(item));
    }
    return missing;
}

} // namespace

QJsonObject DockReports::status(const DockLibrary &library, const QString &liveSignature,
                                const platform::Workspace &workspace) {
    const std::optional<QUuid> activeID = library.activeProfileID;
    // An active id that names no profile leaves active empty: the id is still reported, but the
    // name is null, onDock false and the missing list empty.
    const std::optional<DockProfile> active = activeID ? library.profile(*activeID) : std::nullopt;

    QJsonObject report;
    report.insert(liveSignatureKey, liveSignature);
    // Absent values are written as JSON null, so these keys are present in every status report.
    report.insert(activeIDKey,
                  activeID ? QJsonValue(LibraryCodec::formatUuid(*activeID)) : QJsonValue());
    report.insert(activeNameKey, active ? QJsonValue(active->name) : QJsonValue());
    // False when there is no active profile, without asking the library.
    report.insert(onDockKey, active && library.isOnDock(active->id, liveSignature));
    report.insert(missingApplicationsKey,
                  active ? missingApplications(workspace, active->items) : QJsonArray());
    return report;
}

std::optional<QString> DockReports::liveDockName(const DockLibrary &library,
                                                 const QString &liveSignature) {
    // The active dock is tried first, so when several saved docks share the live layout the active
    // one names it.
    if (const std::optional<QUuid> activeID = library.activeProfileID;
        activeID && library.isOnDock(*activeID, liveSignature)) {
        return library.profile(*activeID)->name;
    }
    for (const DockProfile &profile : library.profiles) {
        // Compared through DockLayout::equal rather than as plain strings; the first profile in
        // library order that matches wins.
        if (DockLayout::equal(liveSignature, profile.layoutSignature())) {
            return profile.name;
        }
    }
    return std::nullopt;
}

QList<ListedDock> DockReports::listed(const DockLibrary &library,
                                      const platform::Workspace &workspace) {
    QList<ListedDock> docks;
    docks.reserve(library.profiles.size());
    for (const DockProfile &profile : library.profiles) {
        // active compares the optional with the id, so with no active dock every entry is false.
        docks.append({profile.id, profile.name, profile.color,
                      library.activeProfileID == profile.id,
                      MissingApplications::in(workspace, profile.items)});
    }
    return docks;
}

QJsonArray DockReports::list(const QList<ListedDock> &docks) {
    QJsonArray report;
    for (const ListedDock &dock : docks) {
        QJsonArray missing;
        for (const DockItem &item : dock.missingApplications) {
            missing.append(SwitchPreviewJson::application(item));
        }
        // The colour goes out as its hex string.
        report.append(QJsonObject{{idKey, LibraryCodec::formatUuid(dock.id)},
                                  {nameKey, dock.name},
                                  {colorKey, dock.color.hex},
                                  {activeKey, dock.active},
                                  {missingApplicationsKey, missing}});
    }
    return report;
}

QJsonArray DockReports::list(const DockLibrary &library, const platform::Workspace &workspace) {
    // The JSON is built from the same records listed() gives the printed list.
    return list(listed(library, workspace));
}

} // namespace moorvane
