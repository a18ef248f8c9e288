/*
 * Builds the status report from a DockStore as a JSON object with four keys, and prints that
 * object either as one compact JSON line or as aligned text. Absent values are stored as JSON
 * null, and print treats a null name as no active dock.
 */
#include "app/StatusReport.h"

#include "core/json/LibraryCodec.h"
#include "core/store/DockStore.h"

#include <QJsonDocument>

namespace moorvane {

namespace {
const QString liveSignatureKey = QStringLiteral("liveSignature");
const QString activeIDKey = QStringLiteral("activeProfileID");
const QString activeNameKey = QStringLiteral("activeName");
const QString onDockKey = QStringLiteral("activeOnDock");
} // namespace

QJsonObject StatusReport::build(DockStore &store) {
    const std::optional<QUuid> activeID = store.library().activeProfileID;
    // With no active ID, or an ID whose profile the library no longer holds, active stays empty;
    // the name is then null and activeOnDock is false.
    const std::optional<DockProfile> active =
        activeID ? store.library().profile(*activeID) : std::nullopt;
    // Start-up has just read the live signature; isProfileOnDock reads it again when it asks.
    const bool onDock = active && store.isProfileOnDock(active->id);

    QJsonObject report;
    report.insert(liveSignatureKey, store.liveSignature());
    report.insert(activeIDKey,
                  activeID ? QJsonValue(LibraryCodec::formatUuid(*activeID)) : QJsonValue());
    report.insert(activeNameKey, active ? QJsonValue(active->name) : QJsonValue());
    report.insert(onDockKey, onDock);
    return report;
}

void StatusReport::print(const QJsonObject &report, bool asJson, ConsoleStream &out) {
    if (asJson) {
        // Compact JSON holds no newline, so one report is exactly one line.
        out << QJsonDocument(report).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    out << "Live Dock:   " << report.value(liveSignatureKey).toString() << '\n';
    // Keys on the name, not the ID: a report whose active ID names no profile still prints "none".
    if (report.value(activeNameKey).isString()) {
        out << "Active dock: " << report.value(activeNameKey).toString() << " ("
            << report.value(activeIDKey).toString() << ")\n";
        out << "On Dock:     "
            << (report.value(onDockKey).toBool() ? "yes" : "no, the Dock has changed since")
            << '\n';
    } else {
        out << "Active dock: none\n";
    }
}

} // namespace moorvane
