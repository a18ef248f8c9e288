#pragma once

#include <string>

namespace moorvane {

// One call to the running application's automation object on the session bus, made through
// libdbus, the bus's reference library, by `moorvane current`, which must not load Qt: a
// query from a script costs less than the Qt libraries take just to load.
class SessionBusCall {
public:
    struct Result {
        enum class Kind {
            // The application answered with a string: text.
            answered,
            // The application answered with an error: errorName, and text says why.
            refused,
            // No application answered (no bus, nobody owns the name, no answer in time), or
            // it answered something else: the Qt command line decides what to do.
            unreachable,
        };

        Kind kind = Kind::unreachable;
        std::string text;
        std::string errorName;
    };

    // A method of the automation interface that takes no argument and returns one string.
    static Result callReturningString(const char *method);
};

} // namespace moorvane
