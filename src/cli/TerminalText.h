#pragma once

#include <QString>

namespace moorvane {

// Text from the library made safe for a terminal: a dock's name may hold a line break or an
// escape sequence, which printed raw could forge a line of output or drive the terminal.
class TerminalText {
public:
    // Control and bidirectional-override characters written as escapes ("\n", "\x1B",
    // "\u202E"), and the backslash doubled so that an escape cannot be faked; everything
    // else as it is.
    static QString escaped(const QString &text);
    // Whole output as it reaches the terminal: the same characters escaped but for the line
    // break and the tab, which its lines and columns are made of; backslashes as they are.
    // The last guard for text printed without escaped().
    static QString lines(const QString &text);
};

} // namespace moorvane
