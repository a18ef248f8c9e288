#include "cli/DockListReport.h"

#include "cli/TerminalText.h"
#include "core/automation/DockReports.h"
#include "core/model/ProfileColor.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace moorvane {

namespace {
const QString &idKey = DockReports::idKey;
const QString &nameKey = DockReports::nameKey;
const QString &colorKey = DockReports::colorKey;
const QString &activeKey = DockReports::activeKey;
const QString &missingKey = DockReports::missingApplicationsKey;
} // namespace

void DockListReport::print(const QJsonArray &report, bool asJson, ConsoleStream &out) {
    if (asJson) {
        out << QJsonDocument(report).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    for (const QJsonValue &value : report) {
        const QJsonObject dock = value.toObject();
        out << (dock.value(activeKey).toBool() ? "* " : "  ")
            << TerminalText::escaped(dock.value(nameKey).toString()) << "  "
            << ProfileColor{dock.value(colorKey).toString()}.displayName() << "  "
            << dock.value(idKey).toString();
        if (const qsizetype missing = dock.value(missingKey).toArray().size(); missing > 0) {
            out << "  ! " << QString::number(missing)
                << (missing == 1 ? " application cannot be found"
                                 : " applications cannot be found");
        }
        out << '\n';
    }
}

} // namespace moorvane
