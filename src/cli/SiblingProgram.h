#pragma once

namespace moorvane {

// A program installed beside `moorvane` (the long-running application). Its path comes from
// this executable's own location, never from the environment or the arguments.
class SiblingProgram {
public:
    // Replaces this process with the sibling, passing the arguments on unchanged (argv[0]
    // included). Returns only when that failed, after saying why on standard error.
    static int become(const char *name, char *argv[]);
};

} // namespace moorvane
