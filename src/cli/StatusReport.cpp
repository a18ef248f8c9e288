/*
 * Prints the status report either as one compact JSON object or as aligned lines for people, using
 * the report keys that DockReports defines.
 */
#include "cli/StatusReport.h"

#include "cli/ApplicationText.h"
#include "cli/TerminalText.h"
#include "core/automation/DockReports.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>

namespace moorvane {

namespace {
// Local names for the keys DockReports writes into the report.
const QString &activeIDKey = DockReports::activeIDKey;
const QString &activeNameKey = DockReports::activeNameKey;
const QString &onDockKey = DockReports::onDockKey;
const QString &missingKey = DockReports::missingApplicationsKey;

} // namespace

void StatusReport::print(const QJsonObject &report, const std::optional<QString> &liveDockName,
                         bool asJson, ConsoleStream &out) {
    if (asJson) {
        // JSON is printed as it stands, so it keeps the live signature and not the dock name.
        out << QJsonDocument(report).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    // A dock's name is the user's own text.
    out << "Live Dock:   "
        << (liveDockName ? TerminalText::escaped(*liveDockName)
                         : QStringLiteral("not a saved dock"))
        << '\n';
    // A string active name means there is an active dock. Any other value, including a missing
    // key, prints none.
    if (report.value(activeNameKey).isString()) {
        out << "Active dock: " << TerminalText::escaped(report.value(activeNameKey).toString())
            << " (" << report.value(activeIDKey).toString() << ")\n";
        out << "On Dock:     "
            << (report.value(onDockKey).toBool() ? "yes" : "no, the Dock has changed since")
            << '\n';
        // The not-found line appears only when some of the active dock's applications cannot be
        // found, each shown through ApplicationText.
        const QJsonArray missing = report.value(missingKey).toArray();
        if (!missing.isEmpty()) {
            QStringList names;
            for (const QJsonValue &app : missing) {
                names.append(ApplicationText::of(app.toObject()));
            }
            out << "Not found:   " << names.join(QStringLiteral(", ")) << '\n';
        }
    } else {
        out << "Active dock: none\n";
    }
}

} // namespace moorvane
