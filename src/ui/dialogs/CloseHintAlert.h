#pragma once

namespace moorvane {

// Tells the user, once, that closing the last window left Moorvane running in the tray.
class CloseHintAlert {
public:
    static void run();
};

} // namespace moorvane
