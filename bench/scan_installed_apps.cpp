// The installed-application scan as a whole process, for comparing with a script that does the
// same: lists the folders of MOORVANE_APPLICATION_DIRS (or the usual ones) and prints how many
// applications it found.
#include "platform/linux/system/LinuxInstalledAppScanner.h"

#include <cstdio>

int main() {
    const moorvane::LinuxInstalledAppScanner scanner;
    std::printf("%lld\n", static_cast<long long>(scanner.blockingScan().size()));
    return 0;
}
