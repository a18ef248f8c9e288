#pragma once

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
};

} // namespace moorvane
