#pragma once

#include <functional>
#include <optional>

namespace moorvane::platform {

// The two appearances a desktop offers its applications.
enum class ColorScheme { light, dark };

// The desktop's preferences that change how Moorvane draws itself: its light or dark
// appearance, and the accessibility wishes for less motion and fewer see-through surfaces.
class AccessibilitySettings {
public:
    using ChangeHandler = std::function<void()>;

    virtual ~AccessibilitySettings() = default;

    // True when the user asked the desktop for fewer animations: things then appear and go
    // at once instead of moving or fading.
    virtual bool reduceMotion() const = 0;
    // True when the user asked for solid backgrounds (on Linux desktops, higher contrast):
    // blurred, see-through surfaces are then drawn opaque.
    virtual bool reduceTransparency() const = 0;
    // The appearance the desktop asks applications for; absent when it states none, and then
    // the application palette decides.
    virtual std::optional<ColorScheme> colorScheme() const = 0;

    // Called on the main thread, after the event that caused it has been dealt with, when any
    // of the answers above may have changed. A handler replaces the one before; an empty
    // handler stops the calls.
    virtual void setChangeHandler(const ChangeHandler &handler) = 0;
};

} // namespace moorvane::platform
