/*
 * Translates between Qt key combinations and X keysyms with modifier masks, in both directions, by
 * shared rules. Latin-1 characters map by code point, with letters folded to X's lower-case
 * keysym. F1 to F35 map by offset from keysymF1, and the other keys go through two tables searched
 * linearly. toX11 turns Qt's modifiers into X masks and uses the keypad modifier only to pick the
 * keypad table. toQt reverses this: it drops the lock states and brings the keypad modifier back
 * from the keysym.
 */
#include "platform/linux/desktop/X11KeyMapping.h"

#include <array>
#include <utility>

namespace moorvane {

namespace {

// Only toQt uses it, to accept Num Lock's bit and then drop it.
constexpr quint16 mod2Mask = 1U << 4; // Num Lock on almost every keyboard

// Qt's key codes for the printable Latin-1 characters are their code points, as are X's
// keysyms; a letter is X's lower-case keysym, whose upper-case twin Qt does not distinguish.
constexpr quint32 caseDistance = 0x20;

// Space to tilde, then no-break space to the end of Latin-1; the control characters between them
// are left to the tables.
bool isPrintableLatin1(quint32 code) {
    return (code >= 0x20 && code <= 0x7e) || (code >= 0xa0 && code <= 0xff);
}

// Latin-1 upper-case letters without the multiplication sign at 0xd7, which sits among them but
// has no case.
bool isUpperLetter(quint32 code) {
    return (code >= 'A' && code <= 'Z') || (code >= 0xc0 && code <= 0xde && code != 0xd7);
}

// The lower-case twins of isUpperLetter's range, 0x20 higher, again without the sign at 0xf7.
bool isLowerLetter(quint32 code) {
    return (code >= 'a' && code <= 'z') || (code >= 0xe0 && code <= 0xfe && code != 0xf7);
}

constexpr std::array<std::pair<Qt::Key, quint32>, 19> editingKeys{{
    {Qt::Key_Escape, 0xff1b},    {Qt::Key_Tab, 0xff09},
    {Qt::Key_Backtab, 0xfe20}, // ISO_Left_Tab, what Shift+Tab types
    {Qt::Key_Backspace, 0xff08}, {Qt::Key_Return, 0xff0d},
    {Qt::Key_Enter, 0xff8d}, // the keypad's, the only one there is
    {Qt::Key_Insert, 0xff63},    {Qt::Key_Delete, 0xffff},
    {Qt::Key_Pause, 0xff13},     {Qt::Key_Print, 0xff61},
    {Qt::Key_Home, 0xff50},      {Qt::Key_End, 0xff57},
    {Qt::Key_Left, 0xff51},      {Qt::Key_Up, 0xff52},
    {Qt::Key_Right, 0xff53},     {Qt::Key_Down, 0xff54},
    {Qt::Key_PageUp, 0xff55},    {Qt::Key_PageDown, 0xff56},
    {Qt::Key_Menu, 0xff67},
}};

// Qt reports the keypad's keys as the main keys with the keypad modifier.
constexpr std::array<std::pair<Qt::Key, quint32>, 29> keypadKeys{{
    {Qt::Key_0, 0xffb0},        {Qt::Key_1, 0xffb1},        {Qt::Key_2, 0xffb2},
    {Qt::Key_3, 0xffb3},        {Qt::Key_4, 0xffb4},        {Qt::Key_5, 0xffb5},
    {Qt::Key_6, 0xffb6},        {Qt::Key_7, 0xffb7},        {Qt::Key_8, 0xffb8},
    {Qt::Key_9, 0xffb9},        {Qt::Key_Asterisk, 0xffaa}, {Qt::Key_Plus, 0xffab},
    {Qt::Key_Comma, 0xffac},    {Qt::Key_Minus, 0xffad},    {Qt::Key_Period, 0xffae},
    {Qt::Key_Slash, 0xffaf},    {Qt::Key_Equal, 0xffbd},    {Qt::Key_Enter, 0xff8d},
    {Qt::Key_Home, 0xff95},     {Qt::Key_Left, 0xff96},     {Qt::Key_Up, 0xff97},
    {Qt::Key_Right, 0xff98},    {Qt::Key_Down, 0xff99},     {Qt::Key_PageUp, 0xff9a},
    {Qt::Key_PageDown, 0xff9b}, {Qt::Key_End, 0xff9c},      {Qt::Key_Clear, 0xff9d},
    {Qt::Key_Insert, 0xff9e},   {Qt::Key_Delete, 0xff9f},
}};

// Linear search; the first pair with the Qt key wins.
template <std::size_t size>
std::optional<quint32> keysymIn(const std::array<std::pair<Qt::Key, quint32>, size> &table,
                                Qt::Key key) {
    for (const auto &[qtKey, keysym] : table) {
        if (qtKey == key) {
            return keysym;
        }
    }
    return std::nullopt;
}

template <std::size_t size>
std::optional<Qt::Key> keyIn(const std::array<std::pair<Qt::Key, quint32>, size> &table,
                             quint32 keysym) {
    for (const auto &[qtKey, tableKeysym] : table) {
        if (tableKeysym == keysym) {
            return qtKey;
        }
    }
    return std::nullopt;
}

// Used for keys without the keypad modifier. Qt::Key_A is 0x41, printable and upper-case, so it
// becomes 0x61; Qt::Key_F3 becomes keysymF1 + 2. Anything else comes from editingKeys or is none,
// so a lone modifier such as Qt::Key_Shift gives none.
std::optional<quint32> keysymOf(Qt::Key key) {
    const auto code = static_cast<quint32>(key);
    if (isPrintableLatin1(code)) {
        return isUpperLetter(code) ? code + caseDistance : code;
    }
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
        return X11KeyMapping::keysymF1 + (code - static_cast<quint32>(Qt::Key_F1));
    }
    return keysymIn(editingKeys, key);
}

} // namespace

std::optional<X11KeyMapping::Key> X11KeyMapping::toX11(QKeyCombination combination) {
    const Qt::KeyboardModifiers modifiers = combination.keyboardModifiers();
    const Qt::KeyboardModifiers known = Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier |
                                        Qt::MetaModifier | Qt::KeypadModifier;
    // Any modifier outside these, Qt::GroupSwitchModifier for one, makes the combination
    // unmappable.
    if ((modifiers & ~known) != Qt::NoModifier) {
        return std::nullopt;
    }
    // The keypad modifier only picks the table and adds no mask bit. A keypad modifier on a key
    // that keypadKeys lacks, such as a letter, gives none.
    const std::optional<quint32> keysym = modifiers.testFlag(Qt::KeypadModifier)
                                              ? keysymIn(keypadKeys, combination.key())
                                              : keysymOf(combination.key());
    if (!keysym) {
        return std::nullopt;
    }
    // Ctrl+Alt+T gives keysym 0x74 with mask 0x0c: controlMask 4 plus mod1Mask 8.
    quint16 mask = 0;
    if (modifiers.testFlag(Qt::ShiftModifier)) {
        mask |= shiftMask;
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        mask |= controlMask;
    }
    if (modifiers.testFlag(Qt::AltModifier)) {
        mask |= mod1Mask;
    }
    if (modifiers.testFlag(Qt::MetaModifier)) {
        mask |= mod4Mask;
    }
    return Key{*keysym, mask};
}

// Bits outside these give none, Mod3 and Mod5 among them. Lock and Mod2 are accepted but set no Qt
// flag.
std::optional<QKeyCombination> X11KeyMapping::toQt(const Key &key) {
    const quint16 known = shiftMask | lockMask | controlMask | mod1Mask | mod2Mask | mod4Mask;
    if ((key.modifiers & ~known) != 0) {
        return std::nullopt;
    }
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, (key.modifiers & shiftMask) != 0);
    modifiers.setFlag(Qt::ControlModifier, (key.modifiers & controlMask) != 0);
    modifiers.setFlag(Qt::AltModifier, (key.modifiers & mod1Mask) != 0);
    modifiers.setFlag(Qt::MetaModifier, (key.modifiers & mod4Mask) != 0);

    const quint32 keysym = key.keysym;
    if (isPrintableLatin1(keysym)) {
        // Both cases of a letter come back as Qt's one key: keysyms 0x61 and 0x41 both give
        // Qt::Key_A.
        const quint32 code = isLowerLetter(keysym) ? keysym - caseDistance : keysym;
        return QKeyCombination(modifiers, static_cast<Qt::Key>(code));
    }
    const quint32 lastFunctionKey =
        keysymF1 + static_cast<quint32>(Qt::Key_F35) - static_cast<quint32>(Qt::Key_F1);
    if (keysym >= keysymF1 && keysym <= lastFunctionKey) {
        return QKeyCombination(
            modifiers, static_cast<Qt::Key>(static_cast<quint32>(Qt::Key_F1) + keysym - keysymF1));
    }
    // This is checked before editingKeys. The Enter keysym is in both tables, so it comes back
    // with the keypad modifier, although toX11 reaches it from Qt::Key_Enter without that
    // modifier.
    if (const std::optional<Qt::Key> keypad = keyIn(keypadKeys, keysym)) {
        return QKeyCombination(modifiers | Qt::KeypadModifier, *keypad);
    }
    if (const std::optional<Qt::Key> editing = keyIn(editingKeys, keysym)) {
        return QKeyCombination(modifiers, *editing);
    }
    return std::nullopt;
}

// Relies on Qt's F1 to F35 codes being contiguous.
bool X11KeyMapping::standsAlone(Qt::Key key) {
    return key >= Qt::Key_F1 && key <= Qt::Key_F35;
}

} // namespace moorvane
