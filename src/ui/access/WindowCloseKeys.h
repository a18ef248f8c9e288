#pragma once

class QWidget;

namespace moorvane {

// The keys that close one of Moorvane's own windows, where a window manager may offer no
// other way: Ctrl+W, and Escape too for a window that holds no editing of its own.
class WindowCloseKeys final {
public:
    enum class Escape { ignored, closes };

    static void install(QWidget &window, Escape escape);
};

} // namespace moorvane
