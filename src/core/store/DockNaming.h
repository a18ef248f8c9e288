#pragma once

#include "core/model/DockProfile.h"
#include "core/model/ProfileColor.h"

#include <QList>
#include <QSet>
#include <QString>

namespace moorvane {

// Names and colours for docks the user did not name or colour.
class DockNaming {
public:
    // The base itself when no dock has it, else "base 2", "base 3"… the first one free.
    // Names compare exactly.
    static QString uniqueName(const QString &base, const QSet<QString> &used);
    static QSet<QString> namesOf(const QList<DockProfile> &docks);
    // The first palette colour no dock has; when every one is taken, the palette cycles on
    // with the number of docks.
    static ProfileColor nextColor(const QList<DockProfile> &docks);
};

} // namespace moorvane
