#pragma once

namespace moorvane::platform {

// The desktop's accessibility preferences that change how Moorvane draws itself.
class AccessibilitySettings {
public:
    virtual ~AccessibilitySettings() = default;

    // True when the user asked the desktop for fewer animations: windows then appear and go
    // at once instead of fading.
    virtual bool reduceMotion() const = 0;
};

} // namespace moorvane::platform
