#pragma once

#include <QKeyCombination>
#include <QString>
#include <optional>

namespace moorvane {

// A key combination as desktops exchange shortcut triggers: the modifiers CTRL, ALT, SHIFT
// and LOGO, then the key's XKB keysym name, joined by "+" ("CTRL+ALT+k", "LOGO+F5",
// "CTRL+KP_Add"). The global shortcuts portal takes it as the trigger Moorvane would like; the
// desktop turns it into a key of the user's layout.
class XdgShortcutTrigger {
public:
    // None for what X11KeyMapping cannot map to a keysym: an unknown key, a lone modifier,
    // another modifier than Shift, Ctrl, Alt, Meta and the keypad's.
    static std::optional<QString> fromKeyCombination(QKeyCombination combination);
};

} // namespace moorvane
