#pragma once

#include <QStringList>

namespace moorvane {

// Whether the desktop started this process as its login item.
class LoginLaunchDetector {
public:
    // arguments: the process's command line as QCoreApplication::arguments() gives it, the
    // program first. True only when one of the arguments after the program is the login
    // item's argument.
    static bool launchedAtLogin(const QStringList &arguments);
};

} // namespace moorvane
