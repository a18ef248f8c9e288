#pragma once

#include "platform/InstalledApp.h"

#include <QList>

namespace moorvane::platform {

// The applications installed in the usual application folders.
class InstalledAppScanner {
public:
    virtual ~InstalledAppScanner() = default;

    // Lists the folders afresh on every call, sorted by name as the user's language orders
    // it, ignoring case; applications of equal names keep the order they were found in.
    // Folders that cannot be read are left out; the scan itself never fails. It reads the
    // disk, so callers run it away from the main thread: it touches no shared state and may
    // run on any thread, several at once.
    virtual QList<InstalledApp> blockingScan() const = 0;
};

} // namespace moorvane::platform
