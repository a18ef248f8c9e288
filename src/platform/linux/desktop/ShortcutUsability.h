#pragma once

#include <QKeyCombination>
#include <QString>
#include <optional>

namespace moorvane {

// What may be a global shortcut at all, whichever registry grabs it: one chord of a known key,
// with Ctrl, Alt or Super unless it is a function key (Shift alone would take a character
// from every application), and never Ctrl+Alt with F1 to F12, which the system keeps for
// switching consoles: such a shortcut would be accepted and then never fire.
class ShortcutUsability {
public:
    // The chord the combination (QKeySequence::PortableText) names, or none with the reason, in
    // words for the user.
    static std::optional<QKeyCombination> chord(const QString &combination, QString *reason);
};

} // namespace moorvane
