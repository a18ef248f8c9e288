/*
 * Turns a Qt key combination into a desktop shortcut trigger string. X11KeyMapping first reduces
 * the combination to a keysym and an X11 modifier mask, and nameOf turns that keysym into its XKB
 * name. The set modifier bits are then written in the fixed order CTRL, ALT, SHIFT, LOGO and
 * joined with "+" ahead of the name. Names come from two dense tables indexed by offset for the
 * ASCII and Latin-1 ranges, from an "F" number worked out for function keys, and from a linear
 * search of a small table for the rest. A keysym that none of these cover gives no trigger.
 */
#include "platform/linux/desktop/XdgShortcutTrigger.h"

#include "platform/linux/desktop/X11KeyMapping.h"

#include <QStringList>
#include <array>
#include <utility>

namespace moorvane {

namespace {

// The names libxkbcommon knows the keysyms by, for the keys X11KeyMapping maps. Where a keysym
// has several names, the oldest one, which every desktop's parser accepts.
constexpr quint32 firstAscii = 0x20;
// In these two ranges the keysym equals the character's code point, which is why a plain offset
// indexes the tables. 0x7f to 0x9f have no entries.
constexpr quint32 firstLatin1 = 0xa0;
// clang-format off
constexpr auto asciiNames = std::to_array<const char *>({
    /* 0x20 */ "space", "exclam", "quotedbl", "numbersign",
    /* 0x24 */ "dollar", "percent", "ampersand", "apostrophe",
    /* 0x28 */ "parenleft", "parenright", "asterisk", "plus",
    /* 0x2c */ "comma", "minus", "period", "slash",
    /* 0x30 */ "0", "1", "2", "3",
    /* 0x34 */ "4", "5", "6", "7",
    /* 0x38 */ "8", "9", "colon", "semicolon",
    /* 0x3c */ "less", "equal", "greater", "question",
    /* 0x40 */ "at", "A", "B", "C",
    /* 0x44 */ "D", "E", "F", "G",
    /* 0x48 */ "H", "I", "J", "K",
    /* 0x4c */ "L", "M", "N", "O",
    /* 0x50 */ "P", "Q", "R", "S",
    /* 0x54 */ "T", "U", "V", "W",
    /* 0x58 */ "X", "Y", "Z", "bracketleft",
    /* 0x5c */ "backslash", "bracketright", "asciicircum", "underscore",
    /* 0x60 */ "grave", "a", "b", "c",
    /* 0x64 */ "d", "e", "f", "g",
    /* 0x68 */ "h", "i", "j", "k",
    /* 0x6c */ "l", "m", "n", "o",
    /* 0x70 */ "p", "q", "r", "s",
    /* 0x74 */ "t", "u", "v", "w",
    /* 0x78 */ "x", "y", "z", "braceleft",
    /* 0x7c */ "bar", "braceright", "asciitilde",
});
constexpr auto latin1Names = std::to_array<const char *>({
    /* 0xa0 */ "nobreakspace", "exclamdown", "cent", "sterling",
    /* 0xa4 */ "currency", "yen", "brokenbar", "section",
    /* 0xa8 */ "diaeresis", "copyright", "ordfeminine", "guillemotleft",
    /* 0xac */ "notsign", "hyphen", "registered", "macron",
    /* 0xb0 */ "degree", "plusminus", "twosuperior", "threesuperior",
    /* 0xb4 */ "acute", "mu", "paragraph", "periodcentered",
    /* 0xb8 */ "cedilla", "onesuperior", "masculine", "guillemotright",
    /* 0xbc */ "onequarter", "onehalf", "threequarters", "questiondown",
    /* 0xc0 */ "Agrave", "Aacute", "Acircumflex", "Atilde",
    /* 0xc4 */ "Adiaeresis", "Aring", "AE", "Ccedilla",
    /* 0xc8 */ "Egrave", "Eacute", "Ecircumflex", "Ediaeresis",
    /* 0xcc */ "Igrave", "Iacute", "Icircumflex", "Idiaeresis",
    /* 0xd0 */ "ETH", "Ntilde", "Ograve", "Oacute",
    /* 0xd4 */ "Ocircumflex", "Otilde", "Odiaeresis", "multiply",
    /* 0xd8 */ "Oslash", "Ugrave", "Uacute", "Ucircumflex",
    /* 0xdc */ "Udiaeresis", "Yacute", "THORN", "ssharp",
    /* 0xe0 */ "agrave", "aacute", "acircumflex", "atilde",
    /* 0xe4 */ "adiaeresis", "aring", "ae", "ccedilla",
    /* 0xe8 */ "egrave", "eacute", "ecircumflex", "ediaeresis",
    /* 0xec */ "igrave", "iacute", "icircumflex", "idiaeresis",
    /* 0xf0 */ "eth", "ntilde", "ograve", "oacute",
    /* 0xf4 */ "ocircumflex", "otilde", "odiaeresis", "division",
    /* 0xf8 */ "oslash", "ugrave", "uacute", "ucircumflex",
    /* 0xfc */ "udiaeresis", "yacute", "thorn", "ydiaeresis",
});
// clang-format on
static_assert(asciiNames.size() == 0x7f - firstAscii);
// Ties each table's length to its range: 0x7f - 0x20 = 95 names and 0x100 - 0xa0 = 96. Adding or
// dropping a name would shift every later index, so it fails the build instead.
static_assert(latin1Names.size() == 0x100 - firstLatin1);

// The F35 keysym. Together with keysymF1 it bounds a run of consecutive function-key keysyms.
constexpr quint32 keysymF35 = 0xffe0;

// Searched linearly, so the order does not matter. Each keysym appears only once.
constexpr auto otherNames = std::to_array<std::pair<quint32, const char *>>({
    {0xff1b, "Escape"},       {0xff09, "Tab"},         {0xfe20, "ISO_Left_Tab"},
    {0xff08, "BackSpace"},    {0xff0d, "Return"},      {0xff63, "Insert"},
    {0xffff, "Delete"},       {0xff13, "Pause"},       {0xff61, "Print"},
    {0xff50, "Home"},         {0xff57, "End"},         {0xff51, "Left"},
    {0xff52, "Up"},           {0xff53, "Right"},       {0xff54, "Down"},
    {0xff55, "Prior"},        {0xff56, "Next"},        {0xff67, "Menu"},
    {0xffb0, "KP_0"},         {0xffb1, "KP_1"},        {0xffb2, "KP_2"},
    {0xffb3, "KP_3"},         {0xffb4, "KP_4"},        {0xffb5, "KP_5"},
    {0xffb6, "KP_6"},         {0xffb7, "KP_7"},        {0xffb8, "KP_8"},
    {0xffb9, "KP_9"},         {0xffaa, "KP_Multiply"}, {0xffab, "KP_Add"},
    {0xffac, "KP_Separator"}, {0xffad, "KP_Subtract"}, {0xffae, "KP_Decimal"},
    {0xffaf, "KP_Divide"},    {0xffbd, "KP_Equal"},    {0xff8d, "KP_Enter"},
    {0xff95, "KP_Home"},      {0xff96, "KP_Left"},     {0xff97, "KP_Up"},
    {0xff98, "KP_Right"},     {0xff99, "KP_Down"},     {0xff9a, "KP_Prior"},
    {0xff9b, "KP_Next"},      {0xff9c, "KP_End"},      {0xff9d, "KP_Begin"},
    {0xff9e, "KP_Insert"},    {0xff9f, "KP_Delete"},
});

// The ranges are checked in turn. Each subtraction runs only after the >= test, so it cannot wrap.
// For example, 0x41 gives index 0x21, which is "A", and 0xe9 gives latin1Names[0x49], which is
// "eacute".
std::optional<QString> nameOf(quint32 keysym) {
    if (keysym >= firstAscii && keysym - firstAscii < asciiNames.size()) {
        return QString::fromLatin1(asciiNames[keysym - firstAscii]);
    }
    if (keysym >= firstLatin1 && keysym - firstLatin1 < latin1Names.size()) {
        return QString::fromLatin1(latin1Names[keysym - firstLatin1]);
    }
    // The F number is the offset plus one, so keysymF1 + 4 gives "F5".
    if (keysym >= X11KeyMapping::keysymF1 && keysym <= keysymF35) {
        return QStringLiteral("F%1").arg(keysym - X11KeyMapping::keysymF1 + 1);
    }
    for (const auto &[known, name] : otherNames) {
        if (known == keysym) {
            return QString::fromLatin1(name);
        }
    }
    // Any other keysym has no name here, and the caller then gives no trigger.
    return std::nullopt;
}

} // namespace

std::optional<QString> XdgShortcutTrigger::fromKeyCombination(QKeyCombination combination) {
    const std::optional<X11KeyMapping::Key> key = X11KeyMapping::toX11(combination);
    // With no key mapping or no name there is no trigger, and the modifiers are never looked at.
    const std::optional<QString> name = key ? nameOf(key->keysym) : std::nullopt;
    if (!name) {
        return std::nullopt;
    }
    QStringList parts;
    // This array, not the combination, decides the order of the modifiers. Control and mod4 set
    // with F5 always give "CTRL+LOGO+F5".
    const std::array<std::pair<quint16, const char *>, 4> modifiers{{
        {X11KeyMapping::controlMask, "CTRL"},
        {X11KeyMapping::mod1Mask, "ALT"},
        {X11KeyMapping::shiftMask, "SHIFT"},
        {X11KeyMapping::mod4Mask, "LOGO"},
    }};
    for (const auto &[mask, modifier] : modifiers) {
        if ((key->modifiers & mask) != 0) {
            parts.append(QString::fromLatin1(modifier));
        }
    }
    // The key name always comes last, after every modifier.
    parts.append(*name);
    return parts.join(QLatin1Char('+'));
}

} // namespace moorvane
