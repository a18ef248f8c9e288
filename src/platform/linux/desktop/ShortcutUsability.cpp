/*
 * Decides whether a PortableText combination may serve as a global shortcut. The checks run in
 * order, and the first failing one supplies the message shown to the user.
 */
#include "platform/linux/desktop/ShortcutUsability.h"

#include "platform/linux/desktop/ShortcutSettings.h"
#include "platform/linux/desktop/X11KeyMapping.h"

#include <QKeySequence>

namespace moorvane {

namespace {

// The reason pointer may be null. The function always yields none, so a check can return its
// result directly.
std::optional<QKeyCombination> refuse(QString *reason, const QString &text) {
    if (reason) {
        *reason = text;
    }
    return std::nullopt;
}

} // namespace

std::optional<QKeyCombination> ShortcutUsability::chord(const QString &combination,
                                                        QString *reason) {
    // Checked before parse because parse also rejects several chords, which would otherwise get
    // the generic message below.
    if (QKeySequence::fromString(combination, QKeySequence::PortableText).count() > 1) {
        return refuse(reason, QStringLiteral("A shortcut is a single key combination, not a "
                                             "sequence of them."));
    }
    const std::optional<QKeyCombination> chord = ShortcutSettings::parse(combination);
    // Refused as well when X11KeyMapping has no X11 key for the chord, whichever registry will
    // grab it.
    if (!chord || !X11KeyMapping::toX11(*chord)) {
        return refuse(reason, QStringLiteral("This key cannot be used for a shortcut."));
    }
    const Qt::KeyboardModifiers modifiers = chord->keyboardModifiers();
    const Qt::KeyboardModifiers holding = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    // Example: "Shift+A" has no holding modifier and is refused unless X11KeyMapping::standsAlone
    // accepts Key_A.
    if ((modifiers & holding) == Qt::NoModifier && !X11KeyMapping::standsAlone(chord->key())) {
        return refuse(reason, QStringLiteral("A shortcut needs Ctrl, Alt or Super with the key; "
                                             "Shift alone is not enough."));
    }
    // Relies on Qt's Key_F1 to Key_F12 being consecutive values.
    const bool consoleKey = chord->key() >= Qt::Key_F1 && chord->key() <= Qt::Key_F12;
    // Both flags are required, so Ctrl+Alt+Shift+F2 is refused too, while Ctrl+F2 passes.
    if (consoleKey && modifiers.testFlags(Qt::ControlModifier | Qt::AltModifier)) {
        return refuse(reason, QStringLiteral("Ctrl+Alt with F1 to F12 switches to another "
                                             "console; choose another shortcut."));
    }
    return chord;
}

} // namespace moorvane
