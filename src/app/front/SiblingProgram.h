#pragma once

namespace moorvane {

// The programs installed beside `moorvane`: the Qt command line and the long-running
// application. Their paths come from this executable's own location, never from the
// environment or the arguments.
class SiblingProgram {
public:
    // Replaces this process with the sibling, passing the arguments on unchanged (argv[0]
    // included). Returns only when that failed, after saying why on standard error.
    static int become(const char *name, char *argv[]);
};

} // namespace moorvane
