#pragma once

#include "core/model/DockAppearance.h"
#include "platform/InstalledAppScanner.h"

#include <QString>
#include <functional>
#include <memory>

namespace moorvane {

// What the editor's sheets read from this machine, handed down by whoever composes the
// application. The tiles' icons and what the dock being driven can hold (and so which of its
// settings the appearance sheet shows but does not change) come from the strip's services.
struct SheetSources {
    // Lists the installed applications; shared with the worker threads that scan. Without it
    // the list is empty and "Browse…" is the way to add an application.
    std::shared_ptr<const platform::InstalledAppScanner> installedApps{};
    // Where choosing an application from disk starts: the first application folder.
    QString applicationsFolder{};
    // The Dock's own settings now; the defaults when not given.
    std::function<DockAppearance()> liveAppearance{};
};

} // namespace moorvane
