#pragma once

#include <QList>
#include <QString>

namespace moorvane {

// The current user's processes by the name the kernel keeps for them (/proc/PID/comm), the
// name `killall` matches: what asks "is the Dock running" on a machine without a Dock.
class NamedProcessScanner {
public:
    // In ascending pid order. Processes that end during the scan are left out.
    static QList<qint64> processIds(const QString &name);
    // Every process of the current user, in ascending pid order.
    static QList<qint64> currentUsersProcessIds();
    // Whether a /proc/PID entry belongs to the current user; false once the process is gone.
    static bool isCurrentUsers(const QString &procEntry);
};

} // namespace moorvane
