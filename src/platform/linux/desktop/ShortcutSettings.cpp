/*
 * Reads and writes one key combination per shortcut name through UserDefaults. Text is stored as
 * given, and reading it back parses it and re-formats it.
 */
#include "platform/linux/desktop/ShortcutSettings.h"

#include "platform/UserDefaults.h"

#include <QKeySequence>

namespace moorvane {

namespace {

QString keyOf(const QString &name) {
    // Example: the name "toggle" is stored under "shortcuts/toggle".
    return QStringLiteral("shortcuts/") + name;
}

} // namespace

ShortcutSettings::ShortcutSettings(platform::UserDefaults &defaults)
    : m_defaults(defaults) {}

QString ShortcutSettings::combination(const QString &name) const {
    // Returns the text re-formatted by format, not the raw stored text, so callers always see the
    // canonical form; unparsable text reads as empty.
    const std::optional<QKeyCombination> chord = parse(m_defaults.value(keyOf(name)).toString());
    return chord ? format(*chord) : QString();
}

void ShortcutSettings::setCombination(const QString &name, const QString &combination) {
    // Stored without checking; combination() later reads invalid or empty text as none.
    m_defaults.setValue(keyOf(name), combination);
}

std::optional<QKeyCombination> ShortcutSettings::parse(const QString &combination) {
    // Whitespace-only text counts as nothing recorded.
    if (combination.trimmed().isEmpty()) {
        return std::nullopt;
    }
    const QKeySequence sequence = QKeySequence::fromString(combination, QKeySequence::PortableText);
    // Example: "Ctrl+A, Ctrl+B" has two chords and is rejected.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown) {
        return std::nullopt;
    }
    return sequence[0];
}

QString ShortcutSettings::format(QKeyCombination chord) {
    return QKeySequence(chord).toString(QKeySequence::PortableText);
}

} // namespace moorvane
