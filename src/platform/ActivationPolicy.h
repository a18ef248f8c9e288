#pragma once

namespace moorvane::platform {

// Whether the application shows itself among the desktop's running programs. Regular: its
// windows appear in the task bar and the window switcher, as a program with an icon in the
// Dock would. Accessory: it lives in the tray only, and its windows keep out of the task bar
// and the pager. Main thread only.
class ActivationPolicy {
public:
    enum class Policy { regular, accessory };

    virtual ~ActivationPolicy() = default;

    virtual Policy policy() const = 0;
    // Takes effect on every window at once, and on windows shown later.
    virtual void setPolicy(Policy policy) = 0;
    // Brings the application in front of the others, as if the user had switched to it.
    virtual void activate() = 0;
};

} // namespace moorvane::platform
