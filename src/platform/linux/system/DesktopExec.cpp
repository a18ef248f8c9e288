/*
 * Builds an Exec value from arguments by doubling each % and quoting where needed. It splits one
 * back with GLib's shell parser, undoing the doubling.
 */
#include "platform/linux/system/DesktopExec.h"

#include <glib.h>

namespace moorvane {

namespace {

const QString percent = QStringLiteral("%");
const QString doublePercent = QStringLiteral("%%");

// For example, "/usr/bin/foo" stays bare, while "My App" and an empty argument get quotes.
bool needsQuotes(const QString &argument) {
    // The characters the format reserves; any of them, or an empty argument, needs quoting.
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    if (argument.isEmpty()) {
        return true;
    }
    for (const QChar character : argument) {
        if (reserved.contains(character)) {
            return true;
        }
    }
    return false;
}

// For example, a"b becomes "a\"b".
QString quoted(const QString &argument) {
    // Inside double quotes only these four keep a meaning, and a backslash takes it away.
    static const QString escaped = QStringLiteral("\"`$\\");
    QString result = QStringLiteral("\"");
    for (const QChar character : argument) {
        if (escaped.contains(character)) {
            result += QLatin1Char('\\');
        }
        result += character;
    }
    result += QLatin1Char('"');
    return result;
}

} // namespace

QString DesktopExec::command(const QStringList &arguments) {
    QStringList words;
    words.reserve(arguments.size());
    for (QString argument : arguments) {
        // % is doubled before quoting and is not reserved, so "50%" becomes the bare word 50%%.
        argument.replace(percent, doublePercent);
        words.append(needsQuotes(argument) ? quoted(argument) : argument);
    }
    return words.join(QLatin1Char(' '));
}

std::optional<QStringList> DesktopExec::arguments(const QString &command) {
    gint count = 0;
    gchar **words = nullptr;
    // GLib fails on an empty command or an unclosed quote, and removes the quotes and backslashes
    // that quoted() adds.
    if (!g_shell_parse_argv(command.toUtf8().constData(), &count, &words, nullptr)) {
        return std::nullopt;
    }
    QStringList result;
    result.reserve(count);
    for (gint index = 0; index < count; ++index) {
        result.append(QString::fromUtf8(words[index]).replace(doublePercent, percent));
    }
    // g_shell_parse_argv allocates the vector; g_strfreev frees it together with its strings.
    g_strfreev(words);
    return result;
}

} // namespace moorvane
