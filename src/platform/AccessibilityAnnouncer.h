#pragma once

#include <QString>

namespace moorvane::platform {

// Speaks a short message through whatever assistive technology the user runs (a screen
// reader), without moving the focus: errors and results that appear away from where the user
// is working.
class AccessibilityAnnouncer {
public:
    virtual ~AccessibilityAnnouncer() = default;

    // Nothing happens when no assistive technology listens.
    virtual void announce(const QString &text) = 0;
};

} // namespace moorvane::platform
