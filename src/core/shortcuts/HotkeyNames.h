#pragma once

#include <QString>
#include <QUuid>

namespace moorvane {

// The names the shortcut registry stores the user's key combinations under. They outlive the
// process, so they must never change.
class HotkeyNames {
public:
    // Switches to the dock after the active one.
    static QString nextDock();
    // Switches to the dock: "dock-" and its id in upper-case hyphenated form.
    static QString dock(const QUuid &profileID);
};

} // namespace moorvane
