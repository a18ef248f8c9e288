#pragma once

namespace moorvane {

// The long-running application.
class ApplicationProcess {
public:
    int run();
};

} // namespace moorvane
