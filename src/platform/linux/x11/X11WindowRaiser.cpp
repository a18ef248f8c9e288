/*
 * Opens a fresh client list, asks for every listed window whose stated _NET_WM_PID equals the
 * process to be activated, and lets the list's destructor wait until the server has read those
 * requests.
 */
#include "platform/linux/x11/X11WindowRaiser.h"

#include "platform/linux/x11/X11ClientWindows.h"

namespace moorvane {

void X11WindowRaiser::raiseWindowsOf(pid_t pid) {
    std::optional<X11ClientWindows> clients = X11ClientWindows::open();
    if (!clients) {
        return;
    }
    for (const X11ClientWindows::Window &window : clients->windows()) {
        if (window.pid == pid) {
            clients->activate(window.id);
        }
    }
}

} // namespace moorvane
