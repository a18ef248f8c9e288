#pragma once

#include <QString>
#include <optional>

namespace moorvane::platform {

// The system's list of programs that start when the user logs in, as it concerns Moorvane's
// application. Main thread only.
class LoginItemRegistry {
public:
    // The values keep their order: a status read from elsewhere as a number maps onto them.
    enum class Status {
        notRegistered = 0,
        enabled = 1,
        // The system holds the item until the user allows it in the system's settings.
        requiresApproval = 2,
        // The item is there, but the program it starts is gone.
        notFound = 3,
        // A status this version does not know.
        unknown = 4,
    };

    // The argument the login item starts the application with, so that the application can
    // tell a start at login from one by the user.
    static inline const QString loginLaunchArgument = QStringLiteral("--login-launch");

    virtual ~LoginItemRegistry() = default;

    // Read afresh on every call: the user may change the item outside Moorvane at any time.
    virtual Status status() const = 0;
    // Each returns none on success, or a sentence saying why it failed; a failure leaves the
    // item as it was.
    virtual std::optional<QString> registerItem() = 0;
    virtual std::optional<QString> unregisterItem() = 0;
};

} // namespace moorvane::platform
