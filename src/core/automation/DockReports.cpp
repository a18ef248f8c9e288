#include "core/automation/DockReports.h"

#include "core/automation/SwitchPreviewJson.h"
#include "core/dock/MissingApplications.h"
#include "core/json/LibraryCodec.h"
#include "core/model/DockLibrary.h"

namespace moorvane {

namespace {

QJsonArray missingApplications(const platform::Workspace &workspace, const QList<DockItem> &items) {
    QJsonArray missing;
    for (const DockItem &item : MissingApplications::in(workspace, items)) {
        missing.append(SwitchPreviewJson::application(item));
    }
    return missing;
}

} // namespace

QJsonObject DockReports::status(const DockLibrary &library, const QString &liveSignature,
                                const platform::Workspace &workspace) {
    const std::optional<QUuid> activeID = library.activeProfileID;
    const std::optional<DockProfile> active = activeID ? library.profile(*activeID) : std::nullopt;

    QJsonObject report;
    report.insert(liveSignatureKey, liveSignature);
    report.insert(activeIDKey,
                  activeID ? QJsonValue(LibraryCodec::formatUuid(*activeID)) : QJsonValue());
    report.insert(activeNameKey, active ? QJsonValue(active->name) : QJsonValue());
    report.insert(onDockKey, active && library.isOnDock(active->id, liveSignature));
    report.insert(missingApplicationsKey,
                  active ? missingApplications(workspace, active->items) : QJsonArray());
    return report;
}

QJsonArray DockReports::list(const DockLibrary &library, const platform::Workspace &workspace) {
    QJsonArray docks;
    for (const DockProfile &profile : library.profiles) {
        docks.append(
            QJsonObject{{idKey, LibraryCodec::formatUuid(profile.id)},
                        {nameKey, profile.name},
                        {colorKey, profile.color.hex},
                        {activeKey, library.activeProfileID == profile.id},
                        {missingApplicationsKey, missingApplications(workspace, profile.items)}});
    }
    return docks;
}

} // namespace moorvane
