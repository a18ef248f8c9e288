#include "app/front/SiblingProgram.h"

#include <string_view>

// `moorvane`: the one command users and scripts type. It loads nothing but the C library and
// becomes the program that does the work, all installed beside it: with no command the
// long-running application, for `moorvane current` the small bus query (a query scripts run
// often, which must not pay for loading Qt), and for every other command the command line.
int main(int argc, char *argv[]) {
    if (argc == 1) {
        return moorvane::SiblingProgram::become("moorvane-app", argv);
    }
    if (argc == 2 && std::string_view(argv[1]) == "current") {
        return moorvane::SiblingProgram::become("moorvane-current", argv);
    }
    return moorvane::SiblingProgram::become("moorvane-cli", argv);
}
