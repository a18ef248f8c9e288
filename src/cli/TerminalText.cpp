/*
 * Makes text headed for a terminal unable to move the cursor, forge a line or reorder what
 * follows. escaped() is for single values such as a dock's name: it walks code points, gives the
 * backslash and the usual whitespace short escapes, C0 and C1 controls a two-digit hex escape and
 * bidirectional controls a four-digit one. lines() is for whole output and leaves line breaks,
 * tabs and backslashes as they are, so it can run over text escaped() already treated without
 * doubling its escapes.
 */
#include "cli/TerminalText.h"

#include <QList>
#include <algorithm>

namespace moorvane {

namespace {

// Characters that reorder what follows them on screen.
bool isBidiControl(char32_t code) {
    // The embedding and override controls U+202A to U+202E, the isolates U+2066 to U+2069, the
    // left-to-right and right-to-left marks and the Arabic letter mark.
    return (code >= 0x202A && code <= 0x202E) || (code >= 0x2066 && code <= 0x2069) ||
           code == 0x200E || code == 0x200F || code == 0x061C;
}

// Upper-case hex padded on the left and never cut: hex(0x1B, 2) gives "1B", hex(0x202E, 4) gives
// "202E".
QString hex(char32_t code, int digits) {
    return QString::number(static_cast<uint>(code), 16)
        .toUpper()
        .rightJustified(digits, QLatin1Char('0'));
}

} // namespace

QString TerminalText::lines(const QString &text) {
    // Works on UTF-16 units; every code point it tests lies below 0x10000, so surrogate halves
    // pass through untouched.
    const auto isControl = [](QChar c) {
        const char16_t code = c.unicode();
        return (code < 0x20 && code != u'\n' && code != u'\t') || (code >= 0x7F && code < 0xA0) ||
               isBidiControl(code);
    };
    // Text with no control at all is returned as it came, without a copy.
    if (std::none_of(text.cbegin(), text.cend(), isControl)) {
        return text;
    }
    QString shown;
    shown.reserve(text.size() + 8);
    for (const QChar c : text) {
        if (!isControl(c)) {
            shown += c;
        } else if (isBidiControl(c.unicode())) {
            shown += QStringLiteral("\\u") + hex(c.unicode(), 4);
        } else {
            // A line break or tab never gets here, since isControl lets them through; a carriage
            // return does, as "\x0D".
            shown += QStringLiteral("\\x") + hex(c.unicode(), 2);
        }
    }
    return shown;
}

QString TerminalText::escaped(const QString &text) {
    QString shown;
    shown.reserve(text.size());
    // Code points rather than UTF-16 units, so a character outside the basic plane is tested whole
    // and written back as its surrogate pair.
    for (const char32_t code : text.toUcs4()) {
        switch (code) {
        case U'\\':
            shown += QStringLiteral("\\\\");
            continue;
        case U'\n':
            shown += QStringLiteral("\\n");
            continue;
        case U'\r':
            shown += QStringLiteral("\\r");
            continue;
        case U'\t':
            shown += QStringLiteral("\\t");
            continue;
        default:
            break;
        }
        // The C0 and C1 ranges do not overlap the bidi ones, so this order only settles the escape
        // width: ESC becomes "\x1B", DEL "\x7F".
        if (code < 0x20 || (code >= 0x7F && code < 0xA0)) {
            shown += QStringLiteral("\\x") + hex(code, 2);
        } else if (isBidiControl(code)) {
            shown += QStringLiteral("\\u") + hex(code, 4);
        } else if (QChar::requiresSurrogates(code)) {
            shown += QChar(QChar::highSurrogate(code));
            shown += QChar(QChar::lowSurrogate(code));
        } else {
            // Appended as it is: a string made for each character made long lists slow.
            shown += QChar(static_cast<char16_t>(code));
        }
    }
    return shown;
}

} // namespace moorvane
