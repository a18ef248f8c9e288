#pragma once

#include <QKeyCombination>
#include <QtGlobal>
#include <optional>

namespace moorvane {

// Qt's keys and modifiers against the X server's keysyms and modifier masks, for the keys a
// global shortcut can be made of: letters, digits, Latin-1 punctuation, function keys F1-F35,
// the editing and navigation keys, and the keypad.
class X11KeyMapping {
public:
    // X's modifier masks, as in the core protocol.
    static constexpr quint16 shiftMask = 1U << 0;
    static constexpr quint16 lockMask = 1U << 1;
    static constexpr quint16 controlMask = 1U << 2;
    static constexpr quint16 mod1Mask = 1U << 3; // Alt
    static constexpr quint16 mod4Mask = 1U << 6; // Super, which Qt calls Meta
    // The first of the function keys' keysyms; F2 to F35 follow it.
    static constexpr quint32 keysymF1 = 0xffbe;

    struct Key {
        quint32 keysym = 0;
        // Shift, Control, Mod1 and Mod4 only.
        quint16 modifiers = 0;

        bool operator==(const Key &) const = default;
    };

    // None for a key X has no keysym for here, a lone modifier, or a modifier other than
    // Shift, Ctrl, Alt, Meta and the keypad's.
    static std::optional<Key> toX11(QKeyCombination combination);
    // Caps Lock and Num Lock (Mod2) are states, not part of a shortcut: they are left out.
    // None for an unknown keysym or another modifier (Mod3, Mod5).
    static std::optional<QKeyCombination> toQt(const Key &key);
    // A function key is a shortcut alone; any other key needs Ctrl, Alt or Meta with it, or
    // it would take a key away from typing.
    static bool standsAlone(Qt::Key key);
};

} // namespace moorvane
