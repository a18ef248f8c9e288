#include "cli/StatusReport.h"

#include "cli/TerminalText.h"
#include "core/automation/DockReports.h"

#include <QJsonDocument>

namespace moorvane {

namespace {
const QString &liveSignatureKey = DockReports::liveSignatureKey;
const QString &activeIDKey = DockReports::activeIDKey;
const QString &activeNameKey = DockReports::activeNameKey;
const QString &onDockKey = DockReports::onDockKey;
} // namespace

void StatusReport::print(const QJsonObject &report, bool asJson, ConsoleStream &out) {
    if (asJson) {
        out << QJsonDocument(report).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    out << "Live Dock:   " << report.value(liveSignatureKey).toString() << '\n';
    if (report.value(activeNameKey).isString()) {
        out << "Active dock: " << TerminalText::escaped(report.value(activeNameKey).toString())
            << " (" << report.value(activeIDKey).toString() << ")\n";
        out << "On Dock:     "
            << (report.value(onDockKey).toBool() ? "yes" : "no, the Dock has changed since")
            << '\n';
    } else {
        out << "Active dock: none\n";
    }
}

} // namespace moorvane
