/*
 * Wraps the platform login-item registry for the settings window. Each query reads the registry's
 * status afresh rather than caching it, and turns that status into one sentence. setEnabled calls
 * the registry only when the current status differs from the one wanted.
 */
#include "core/lifecycle/LaunchAtLoginService.h"

namespace moorvane {

LaunchAtLoginService::LaunchAtLoginService(platform::LoginItemRegistry &registry)
    : m_registry(registry) {}

LaunchAtLoginService::Status LaunchAtLoginService::status() const {
    return m_registry.status();
}

bool LaunchAtLoginService::isEnabled() const {
    return status() == Status::enabled;
}

QString LaunchAtLoginService::statusDescription() const {
    return description(status());
}

// Status::unknown falls through to the sentence after the switch, and so does any value outside
// the listed cases.
QString LaunchAtLoginService::description(Status status) {
    switch (status) {
    case Status::notRegistered:
        return QStringLiteral("Moorvane does not open when you log in.");
    case Status::enabled:
        return QStringLiteral("Moorvane opens when you log in.");
    case Status::requiresApproval:
        return QStringLiteral(
            "macOS waits for your approval in System Settings → General → Login Items.");
    case Status::notFound:
        return QStringLiteral("macOS cannot find the login item. Put Moorvane in the "
                              "Applications folder, then try again.");
    case Status::unknown:
        break;
    }
    return QStringLiteral("Login status is not known.");
}

// When enabling, a status of requiresApproval, notFound or unknown still calls registerItem. When
// disabling, every status except notRegistered calls unregisterItem, including requiresApproval.
std::optional<QString> LaunchAtLoginService::setEnabled(bool enabled) {
    const Status current = status();
    if (enabled) {
        return current == Status::enabled ? std::nullopt : m_registry.registerItem();
    }
    return current == Status::notRegistered ? std::nullopt : m_registry.unregisterItem();
}

} // namespace moorvane
