/*
 * Builds the fixed registry names for the next-dock shortcut and for each dock's own shortcut.
 */
#include "core/shortcuts/HotkeyNames.h"

#include "core/json/LibraryCodec.h"

namespace moorvane {

QString HotkeyNames::nextDock() {
    return QStringLiteral("nextDock");
}

QString HotkeyNames::dock(const QUuid &profileID) {
    return QStringLiteral("dock-") + LibraryCodec::formatUuid(profileID);
}

} // namespace moorvane
