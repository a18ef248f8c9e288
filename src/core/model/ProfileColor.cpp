/*
 * Turns a profile's stored hex text into an sRGB colour, a palette name, a relative luminance and
 * a contrasting mark colour. The text is cut to the span between its first and last letter or
 * digit, and that span must be six code points long. Any other length makes color and
 * relativeLuminance return their fixed fallbacks. markColor goes through prefersDarkMark and
 * relativeLuminance to color.
 */
#include "core/model/ProfileColor.h"

#include <QChar>
#include <algorithm>
#include <cmath>
#include <string>

namespace moorvane {

namespace {

constexpr SrgbColor fallbackColor{0.23, 0.51, 0.96};
constexpr double fallbackLuminance = 0.23;
constexpr double darkMarkThreshold = 0.4;

// The text between the first and the last letter or digit: "#ff9f0a" reads as "ff9f0a".
std::u32string strippedCodePoints(const QString &hex) {
    const std::u32string codePoints = hex.toStdU32String();
    // QChar::isLetterOrNumber accepts non-ASCII letters too, so they can stay inside the span.
    const auto isLetterOrDigit = [](char32_t c) { return QChar::isLetterOrNumber(c); };
    const auto first = std::find_if(codePoints.cbegin(), codePoints.cend(), isLetterOrDigit);
    if (first == codePoints.cend())
        return {};
    const auto last = std::find_if(codePoints.crbegin(), codePoints.crend(), isLetterOrDigit);
    // last.base() points one past the last letter or digit, so the span includes both ends.
    return std::u32string(first, last.base());
}

bool isHexDigit(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'f') || (c >= U'A' && c <= U'F');
}

// The hexadecimal number the text starts with, after an optional "0x"; 0 when there is none.
quint64 leadingHexValue(const std::u32string &codePoints) {
    std::size_t start = 0;
    if (codePoints.size() >= 2 && codePoints[0] == U'0' &&
        (codePoints[1] == U'x' || codePoints[1] == U'X'))
        start = 2;
    std::size_t end = start;
    // Reading stops at the first non-hex character. Example: "12zz34" reads as 0x12, giving red 0,
    // green 0 and blue 18/255.
    while (end < codePoints.size() && isHexDigit(codePoints[end]))
        ++end;
    const QString digits = QString::fromStdU32String(codePoints.substr(start, end - start));
    bool ok = false;
    const quint64 value = digits.toULongLong(&ok, 16);
    // When there are no digits, the conversion fails and the value is 0, which gives black.
    return ok ? value : 0;
}

double channel(quint64 value, int shift) {
    // For "FF9F0A": shift 16 gives 255/255 = 1.0, shift 8 gives 159/255 ≈ 0.624, and shift 0 gives
    // 10/255 ≈ 0.039.
    return static_cast<double>((value >> shift) & 0xFF) / 255.0;
}

double linearised(double c) {
    // Undoes the sRGB transfer curve so the channels can be weighted linearly.
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

const QList<ProfileColor::PaletteEntry> &ProfileColor::palette() {
    static const QList<PaletteEntry> entries = {
        {QStringLiteral("0A84FF"), QStringLiteral("Blue")},
        {QStringLiteral("FF9F0A"), QStringLiteral("Orange")},
        {QStringLiteral("BF5AF2"), QStringLiteral("Purple")},
        {QStringLiteral("32D74B"), QStringLiteral("Green")},
        {QStringLiteral("FF453A"), QStringLiteral("Red")},
        {QStringLiteral("FF375F"), QStringLiteral("Pink")},
        {QStringLiteral("64D2FF"), QStringLiteral("Teal")},
        {QStringLiteral("8E8E93"), QStringLiteral("Gray")},
    };
    return entries;
}

QString ProfileColor::displayName() const {
    // The stored text is upper-cased before comparison, so "ff9f0a" is named Orange.
    const QString upper = hex.toUpper();
    for (const PaletteEntry &entry : palette()) {
        if (entry.hex == upper)
            return entry.name;
    }
    return QLatin1Char('#') + upper;
}

SrgbColor ProfileColor::color() const {
    const std::u32string stripped = strippedCodePoints(hex);
    if (stripped.size() != 6)
        return fallbackColor;
    const quint64 value = leadingHexValue(stripped);
    return {channel(value, 16), channel(value, 8), channel(value, 0)};
}

double ProfileColor::relativeLuminance() const {
    // The length is checked here too, so an unreadable colour gets fallbackLuminance rather than a
    // value computed from fallbackColor.
    if (strippedCodePoints(hex).size() != 6)
        return fallbackLuminance;
    const SrgbColor c = color();
    // Example: "0A84FF" linearises to about 0.003, 0.231 and 1.0. Weighted, that is about 0.238,
    // below the 0.4 threshold, so its mark is white.
    return 0.2126 * linearised(c.red) + 0.7152 * linearised(c.green) + 0.0722 * linearised(c.blue);
}

bool ProfileColor::prefersDarkMark() const {
    return relativeLuminance() > darkMarkThreshold;
}

SrgbColor ProfileColor::markColor() const {
    // Light colours above the threshold get a near-black mark made from "1A1A1A"; all others get
    // white.
    if (prefersDarkMark())
        return ProfileColor{QStringLiteral("1A1A1A")}.color();
    return {1, 1, 1};
}

} // namespace moorvane
