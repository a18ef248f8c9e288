#pragma once

class QWindow;

namespace moorvane {

// Keeps a window out of the task bar and the pager, or lets it back in, through the
// window-manager hints every EWMH desktop reads (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER). Does nothing away from X11.
class X11TaskbarHints {
public:
    static void setSkipTaskbar(QWindow &window, bool skip);
};

} // namespace moorvane
