/*
 * Finds the one dock a command-line word stands for: an id match wins first, then a single exact
 * name match, and any other outcome returns none with an optional message.
 */
#include "app/DockReference.h"

#include "core/json/LibraryCodec.h"

#include <QStringList>

namespace moorvane {

std::optional<DockProfile> DockReference::resolve(const DockLibrary &library, const QString &text,
                                                  QString *errorText) {
    // Text that parses as an id but matches no dock falls through to the name search, so a dock
    // whose name looks like an id can still be found.
    if (const std::optional<QUuid> id = LibraryCodec::parseUuid(text)) {
        if (std::optional<DockProfile> dock = library.profile(*id)) {
            return dock;
        }
    }
    QList<DockProfile> named;
    for (const DockProfile &dock : library.profiles) {
        if (dock.name == text) {
            named.append(dock);
        }
    }
    // Two or more docks with the same name give no result; the message then lists each of their
    // ids.
    if (named.size() == 1) {
        return named.constFirst();
    }
    // errorText may be null, and then a failure returns none without a message.
    if (errorText) {
        if (named.isEmpty()) {
            *errorText = QStringLiteral("No dock has the name or id \u201C%1\u201D.").arg(text);
        } else {
            QStringList ids;
            for (const DockProfile &dock : std::as_const(named)) {
                ids.append(LibraryCodec::formatUuid(dock.id));
            }
            *errorText =
                QStringLiteral("%1 docks are named \u201C%2\u201D; name one by its id: %3.")
                    .arg(named.size())
                    .arg(text, ids.join(QStringLiteral(", ")));
        }
    }
    return std::nullopt;
}

} // namespace moorvane
