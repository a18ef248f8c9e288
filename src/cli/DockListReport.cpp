/*
 * Prints the listed docks either as one compact JSON line or as one text line per dock.
 */
#include "cli/DockListReport.h"

#include "cli/TerminalText.h"
#include "core/automation/DockReports.h"
#include "core/json/LibraryCodec.h"
#include "core/model/ProfileColor.h"

#include <QJsonDocument>

namespace moorvane {

void DockListReport::print(const QList<ListedDock> &docks, bool asJson, ConsoleStream &out) {
    if (asJson) {
        out << QJsonDocument(DockReports::list(docks)).toJson(QJsonDocument::Compact) << '\n';
        return;
    }
    for (const ListedDock &dock : docks) {
        // Inactive docks start with two spaces in place of "* ", so every name starts in the same
        // column.
        out << (dock.active ? "* " : "  ") << TerminalText::escaped(dock.name) << "  "
            << dock.color.displayName() << "  " << LibraryCodec::formatUuid(dock.id);
        // The warning appears only when some application is missing, and the noun follows the
        // count: 1 gives "1 application", 3 gives "3 applications".
        if (const qsizetype missing = dock.missingApplications.size(); missing > 0) {
            out << "  ! " << QString::number(missing)
                << (missing == 1 ? " application cannot be found"
                                 : " applications cannot be found");
        }
        out << '\n';
    }
}

} // namespace moorvane
