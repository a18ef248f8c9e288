#pragma once

#include "platform/linux/system/BundleLocator.h"

#include <QList>
#include <sys/types.h>

namespace moorvane {

// The processes that stand for running applications: the current user's, whose executable
// lies inside a bundle, read from /proc.
class BundleProcessScanner {
public:
    struct Process {
        pid_t pid = 0;
        BundleLocator::Bundle bundle;
    };

    // In ascending pid order, without this process. Processes that end during the scan, or
    // whose executable cannot be read, are left out.
    static QList<Process> scan();
    // The executable of a process as the kernel names it; empty when it cannot be read.
    static QString executablePath(const QString &procEntry);
};

} // namespace moorvane
