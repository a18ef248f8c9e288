#pragma once

#include "platform/linux/x11/X11ClientWindows.h"

#include <QList>
#include <QString>

namespace moorvane {

// The running instances of desktop applications among the current user's processes. A process
// runs the application that, in this order:
// - the entry GIO started it from names (GIO_LAUNCHED_DESKTOP_FILE in its environment),
// - the systemd unit the desktop started it in names ("app-…-<id>-….scope"),
// - a window of it names by its WM_CLASS, matched against the entries' StartupWMClass, then
//   against their desktop file IDs.
// IDs from the unit or the window count only when such an application is installed.
//
// Processes an application starts inherit its environment and unit: a process whose parent
// runs the same application belongs to the parent's instance. An instance is the first process
// of such a family; a terminal and the shells in it are one instance of the terminal.
class DesktopProcessScanner {
public:
    struct Instance {
        qint64 pid = 0;
        QString applicationId;
        // False for an entry marked NoDisplay: a helper, not an application a person starts.
        bool isRegular = true;
        // The instance's own pid and those of the processes that belong to it, ascending.
        QList<qint64> processes;
    };

    // In ascending pid order. The windows, when there is a display, name the processes that
    // nothing else names.
    static QList<Instance> scan(const QList<X11ClientWindows::Window> &windows = {});
};

} // namespace moorvane
