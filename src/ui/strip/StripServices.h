#pragma once

#include "core/dock/DockTarget.h"

#include <QString>
#include <optional>

namespace moorvane {

class AppIconService;
class SwitchActions;

namespace platform {
class FileViewer;
}

// What the strip needs of the rest of the application besides the store. Any may be null: no
// icons (tiles draw without them), no file manager ("Show in Finder" does nothing), no way
// to ask what an application opens (the entry changes nothing).
struct StripServices {
    AppIconService *icons = nullptr;
    platform::FileViewer *fileViewer = nullptr;
    SwitchActions *switchActions = nullptr;
    // What the dock being driven can hold; unset, every tile is taken to show.
    std::optional<DockTarget::Capabilities> capabilities{};

    // Why the dock being driven does not show the tile, in words for the user; empty when it
    // shows it.
    QString notShownReason(const DockItem &item) const;
    QString notShownReason(const DockOtherItem &item) const;
};

} // namespace moorvane
