#include "core/automation/DockReports.h"

#include "core/json/LibraryCodec.h"
#include "core/model/DockLibrary.h"

namespace moorvane {

QJsonObject DockReports::status(const DockLibrary &library, const QString &liveSignature) {
    const std::optional<QUuid> activeID = library.activeProfileID;
    const std::optional<DockProfile> active = activeID ? library.profile(*activeID) : std::nullopt;

    QJsonObject report;
    report.insert(liveSignatureKey, liveSignature);
    report.insert(activeIDKey,
                  activeID ? QJsonValue(LibraryCodec::formatUuid(*activeID)) : QJsonValue());
    report.insert(activeNameKey, active ? QJsonValue(active->name) : QJsonValue());
    report.insert(onDockKey, active && library.isOnDock(active->id, liveSignature));
    return report;
}

QJsonArray DockReports::list(const DockLibrary &library) {
    QJsonArray docks;
    for (const DockProfile &profile : library.profiles) {
        docks.append(QJsonObject{{idKey, LibraryCodec::formatUuid(profile.id)},
                                 {nameKey, profile.name},
                                 {colorKey, profile.color.hex},
                                 {activeKey, library.activeProfileID == profile.id}});
    }
    return docks;
}

} // namespace moorvane
