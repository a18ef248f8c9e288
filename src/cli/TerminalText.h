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
};

} // namespace moorvane
