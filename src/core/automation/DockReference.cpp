/*
 * Resolves text a person typed to one dock. An id that parses and matches a dock wins; otherwise
 * the text must equal exactly one dock's name, and no match or several matches give a message
 * instead of a dock. The library overload turns profiles into entities, resolves them, then looks
 * the found id back up as a full profile.
 */
#include "core/automation/DockReference.h"

#include "core/json/LibraryCodec.h"

#include <QStringList>

namespace moorvane {

DockReference::Resolution DockReference::resolve(const QList<DockEntity> &docks,
                                                 const QString &text) {
    // Text that parses as an id but matches no dock still falls through to the name search, so a
    // dock whose name looks like an id can still be named.
    if (const std::optional<QUuid> id = LibraryCodec::parseUuid(text)) {
        for (const DockEntity &dock : docks) {
            if (dock.id == *id) {
                return {dock, Resolution::Problem::none, {}};
            }
        }
    }
    QList<DockEntity> named;
    for (const DockEntity &dock : docks) {
        // Exact comparison: case and surrounding spaces count.
        if (dock.name == text) {
            named.append(dock);
        }
    }
    if (named.size() == 1) {
        return {named.constFirst(), Resolution::Problem::none, {}};
    }
    if (named.isEmpty()) {
        return {std::nullopt, Resolution::Problem::unknown,
                QStringLiteral("No dock has the name or id \u201C%1\u201D.").arg(text)};
    }
    // Two docks named Work give "2 docks are named “Work”; name one by its id: " then both ids,
    // comma-separated, in the docks' order.
    QStringList ids;
    for (const DockEntity &dock : std::as_const(named)) {
        ids.append(LibraryCodec::formatUuid(dock.id));
    }
    return {std::nullopt, Resolution::Problem::ambiguous,
            QStringLiteral("%1 docks are named \u201C%2\u201D; name one by its id: %3.")
                .arg(named.size())
                .arg(text, ids.join(QStringLiteral(", ")))};
}

std::optional<DockProfile> DockReference::resolve(const DockLibrary &library, const QString &text,
                                                  QString *errorText) {
    QList<DockEntity> docks;
    for (const DockProfile &profile : library.profiles) {
        docks.append(DockEntity::from(profile));
    }
    const Resolution resolution = resolve(docks, text);
    if (!resolution.dock) {
        // errorText may be null when the caller wants only the profile.
        if (errorText) {
            *errorText = resolution.message;
        }
        return std::nullopt;
    }
    return library.profile(resolution.dock->id);
}

} // namespace moorvane
