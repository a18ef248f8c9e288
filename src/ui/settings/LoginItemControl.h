#pragma once

#include "platform/LoginItemRegistry.h"

#include <QString>
#include <functional>
#include <optional>

namespace moorvane {

using LoginItemStatus = platform::LoginItemRegistry::Status;

// The login item, as the settings window reaches it: whoever owns the login-item service
// fills these in. Each left empty reads as a login item whose state is not known and that
// cannot be changed.
struct LoginItemControl {
    std::function<LoginItemStatus()> status{};
    // One sentence for the current status.
    std::function<QString()> statusDescription{};
    // Registers or unregisters; the system's reason when it refused.
    std::function<std::optional<QString>(bool enabled)> setEnabled{};
    // Where the user approves a login item that waits for approval.
    std::function<void()> openLoginItems{};

    LoginItemStatus currentStatus() const { return status ? status() : LoginItemStatus::unknown; }
    bool isEnabled() const { return currentStatus() == LoginItemStatus::enabled; }
    QString currentDescription() const;
    std::optional<QString> enable(bool enabled) const;

    // A login item no service answers for: its state is not known and it cannot be changed.
    static LoginItemControl unwired();
    static QString unknownStatusText();
};

} // namespace moorvane
