/*
 * Turns a dock library into a JSON array with one object per profile, in library order, and prints
 * such an array either as one compact JSON line or as one text line per dock. Building and
 * printing read the same four keys, so a report that arrives from elsewhere prints just like one
 * built here.
 */
#include "app/DockListReport.h"

#include "core/json/LibraryCodec.h"
#include "core/model/DockLibrary.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace moorvane {

namespace {
const QString idKey = QStringLiteral("id");
const QString nameKey = QStringLiteral("name");
const QString colorKey = QStringLiteral("color");
const QString activeKey = QStringLiteral("active");
} // namespace

QJsonArray DockListReport::build(const DockLibrary &library) {
    QJsonArray docks;
    for (const DockProfile &profile : library.profiles) {
        // Only the profile whose id equals activeProfileID gets true; if no profile matches, no
        // dock is marked.
        docks.append(QJsonObject{{idKey, LibraryCodec::formatUuid(profile.id)},
                                 {nameKey, profile.name},
                                 {colorKey, profile.color.hex},
                                 {activeKey, library.activeProfileID == profile.id}});
    }
    return docks;
}

void DockListReport::print(const QJsonArray &report, bool asJson, ConsoleStream &out) {
    if (asJson) {
        out << QJsonDocument(report).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    for (const QJsonValue &value : report) {
        const QJsonObject dock = value.toObject();
        // For example, the active dock "Work" prints as "* Work  <colour name>  <id>"; any other
        // dock starts with two spaces instead of the star.
        out << (dock.value(activeKey).toBool() ? "* " : "  ") << dock.value(nameKey).toString()
            << "  " << ProfileColor{dock.value(colorKey).toString()}.displayName() << "  "
            << dock.value(idKey).toString() << '\n';
    }
}

} // namespace moorvane
