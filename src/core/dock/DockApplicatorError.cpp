/*
 * Builds each error kind together with the fixed sentence the user reads. The constructor is
 * private, so these four factories are the only way other code can make an error, and each error
 * carries the wording set here.
 */
#include "core/dock/DockApplicatorError.h"

namespace moorvane {

DockApplicatorError::DockApplicatorError(Kind kind, const QString &description)
    : m_kind(kind)
    , m_description(description) {}

DockApplicatorError DockApplicatorError::dockRestartFailed(const QString &detail) {
    // The detail is appended right after the sentence's trailing space. An empty detail therefore
    // leaves the message ending in a space.
    return {Kind::dockRestartFailed,
            QStringLiteral("The Dock list was written, but Moorvane could not restart Dock. ") +
                detail};
}

DockApplicatorError DockApplicatorError::cannotResolveApplication(const QString &applicationName) {
    // Curly quotes wrap the name exactly as given, so an empty name shows as empty quotes.
    return {Kind::cannotResolveApplication, QStringLiteral("Moorvane could not find \u201C") +
                                                applicationName +
                                                QStringLiteral("\u201D on this Mac.")};
}

// Neither preference failure takes a detail, so two such errors of the same kind always compare
// equal.
DockApplicatorError DockApplicatorError::preferenceReadFailed() {
    return {Kind::preferenceReadFailed,
            QStringLiteral("Moorvane could not read the Dock preference list.")};
}

DockApplicatorError DockApplicatorError::preferenceWriteFailed() {
    return {Kind::preferenceWriteFailed,
            QStringLiteral("Moorvane could not write the Dock preference list.")};
}

} // namespace moorvane
