#pragma once

#include <QKeyCombination>
#include <QString>
#include <optional>

namespace moorvane {

namespace platform {
class UserDefaults;
}

// The key combination the user recorded for each shortcut name, kept in the application's
// settings under "shortcuts/<name>" as QKeySequence::PortableText, so that it outlives the
// process and reads the same whatever the language.
class ShortcutSettings {
public:
    explicit ShortcutSettings(platform::UserDefaults &defaults);

    // Empty when none is recorded, or when what is stored is not one key combination.
    QString combination(const QString &name) const;
    // An empty combination forgets the one recorded.
    void setCombination(const QString &name, const QString &combination);

    // The one chord the text names; none for an empty text, several chords or an unknown key.
    static std::optional<QKeyCombination> parse(const QString &combination);
    // The chord as it is stored.
    static QString format(QKeyCombination chord);

private:
    platform::UserDefaults &m_defaults;
};

} // namespace moorvane
