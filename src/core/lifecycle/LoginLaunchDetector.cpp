/*
 * Checks the command line for the login item's argument, searching from index 1 so the program
 * path never matches.
 */
#include "core/lifecycle/LoginLaunchDetector.h"

#include "platform/LoginItemRegistry.h"

namespace moorvane {

bool LoginLaunchDetector::launchedAtLogin(const QStringList &arguments) {
    return arguments.indexOf(platform::LoginItemRegistry::loginLaunchArgument, 1) > 0;
}

} // namespace moorvane
