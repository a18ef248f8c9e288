#pragma once

#include "core/model/DockAppearance.h"
#include "platform/InstalledAppScanner.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace moorvane {

// What the editor's sheets read from this machine, handed down by whoever composes the
// application.
struct SheetSources {
    // Lists the installed applications; shared with the worker threads that scan. Without it
    // the list is empty and "Browse…" is the way to add an application.
    std::shared_ptr<const platform::InstalledAppScanner> installedApps{};
    // Where choosing an application from disk starts: the first application folder.
    QString applicationsFolder{};
    // The Dock's own settings now; the defaults when not given.
    std::function<DockAppearance()> liveAppearance{};
    // The settings the dock being driven has no counterpart for, by their names in the
    // appearance sheet: shown there, but not to be changed.
    QStringList lackedSettings{};
};

} // namespace moorvane
