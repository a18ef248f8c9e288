#pragma once

#include "platform/InstalledAppScanner.h"

namespace moorvane {

// Installed applications are the desktop entries a person can launch on this desktop: those of
// the data folders' "applications" folders that menus show here (not NoDisplay, Hidden, or meant
// for other desktops only), one per desktop file ID as the folders' precedence picks it. Each is
// named by its Name for the user's language, found at its entry file, and identified by its
// desktop file ID without ".desktop".
//
// The folders are read afresh on every scan, through GIO. GIO serialises its reading of the
// folders behind a lock of its own and gives every scan objects of its own, so scans may run on
// any thread, several at once (they take turns inside GIO).
class DesktopEntryAppScanner final : public platform::InstalledAppScanner {
public:
    QList<platform::InstalledApp> blockingScan() const override;
};

} // namespace moorvane
