/*
 * A registry that keeps recorded combinations readable and resettable in ShortcutSettings but
 * refuses every new recording with a fixed reason.
 */
#include "platform/linux/desktop/UnavailableShortcutRegistry.h"

namespace moorvane {

UnavailableShortcutRegistry::UnavailableShortcutRegistry(platform::UserDefaults &defaults,
                                                         const QString &reason)
    : m_settings(defaults)
    , m_reason(reason) {}

void UnavailableShortcutRegistry::reset(const QString &name) {
    // An empty combination is how ShortcutSettings forgets one.
    m_settings.setCombination(name, QString());
}

QString UnavailableShortcutRegistry::keyCombination(const QString &name) const {
    return m_settings.combination(name);
}

platform::ShortcutRegistry::Recording
UnavailableShortcutRegistry::recordKeyCombination(const QString &, const QString &) {
    // The stored setting is left untouched.
    return {Outcome::unavailable, m_reason};
}

} // namespace moorvane
