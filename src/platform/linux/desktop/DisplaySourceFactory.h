#pragma once

#include "platform/DisplaySource.h"

#include <memory>

namespace moorvane {

// Where the connected displays come from in this run.
class DisplaySourceFactory {
public:
    // The displays listed in the file $MOORVANE_DISPLAYS_FILE names, when it is set and not
    // empty (see FileDisplaySource); the application's screens otherwise. Make it on the main
    // thread, once the QGuiApplication exists.
    static std::unique_ptr<platform::DisplaySource> create();
};

} // namespace moorvane
