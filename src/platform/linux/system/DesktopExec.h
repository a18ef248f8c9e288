#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace moorvane {

// The command line of a desktop entry's Exec key, kept apart from the key-file escapes that
// DesktopEntry handles: the program and its arguments, quoted as the Desktop Entry
// Specification asks, so that a path with spaces or shell characters stays one argument.
class DesktopExec {
public:
    // Each argument in double quotes when it holds a character the format reserves, and
    // every % doubled, so that none reads as a field code.
    static QString command(const QStringList &arguments);
    // The arguments of an Exec value, split by GLib's parser of that quoting; %% becomes %,
    // and field codes such as %f stay as written. None when the value cannot be split (an
    // unclosed quote) or is empty.
    static std::optional<QStringList> arguments(const QString &command);
};

} // namespace moorvane
