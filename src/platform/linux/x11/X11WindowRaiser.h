#pragma once

#include <sys/types.h>

namespace moorvane {

// Brings a process's windows forward by asking the window manager, as a pager or task bar
// would (EWMH _NET_ACTIVE_WINDOW).
class X11WindowRaiser {
public:
    // Does nothing without an X display ($DISPLAY) or without a window manager that lists
    // its clients. Never waits for the window manager to act.
    static void raiseWindowsOf(pid_t pid);
};

} // namespace moorvane
