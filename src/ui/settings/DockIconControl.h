#pragma once

#include <functional>

namespace moorvane {

// Whether Moorvane shows among the running programs while one of its windows is open, as the
// settings window reaches it. Left empty, it reads as shown and changes nothing.
struct DockIconControl {
    std::function<bool()> isVisible{};
    // Stores the choice and applies it; turning it off takes every window off the screen.
    std::function<void(bool visible)> setVisible{};
};

} // namespace moorvane
