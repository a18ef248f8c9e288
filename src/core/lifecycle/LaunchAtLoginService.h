#pragma once

#include "platform/LoginItemRegistry.h"

#include <QString>
#include <optional>

namespace moorvane {

// Whether Moorvane opens when the user logs in: turning it on and off, and one sentence for
// the settings window. The registry must outlive the service. Main thread only.
class LaunchAtLoginService {
public:
    using Status = platform::LoginItemRegistry::Status;

    explicit LaunchAtLoginService(platform::LoginItemRegistry &registry);

    // The login item's status, read afresh.
    Status status() const;
    bool isEnabled() const;
    // The sentence for the status as it is now.
    QString statusDescription() const;
    static QString description(Status status);
    // Registers or unregisters the login item. Nothing is asked of the system when it is
    // already as wanted (enabled, or not registered). Returns the system's reason when it
    // refused; the item is then as it was.
    std::optional<QString> setEnabled(bool enabled);

private:
    platform::LoginItemRegistry &m_registry;
};

} // namespace moorvane
