#include "app/front/SiblingProgram.h"
#include "app/query/SessionBusCall.h"

#include <cstdio>

// `moorvane current` while the application runs: asks it directly, without Qt. Scripts and
// status bars run this query often, and loading Qt alone takes longer than a whole
// `gdbus call`. When no application answers, the command line answers from the library.
int main(int, char *argv[]) {
    using Result = moorvane::SessionBusCall::Result;
    const Result result = moorvane::SessionBusCall::callReturningString("CurrentDock");
    switch (result.kind) {
    case Result::Kind::answered:
        // Nothing at all for no dock, so that `$(moorvane current)` is simply empty.
        if (!result.text.empty()) {
            std::printf("%s\n", result.text.c_str());
        }
        return 0;
    case Result::Kind::refused:
        std::fprintf(stderr, "moorvane: %s\n", result.text.c_str());
        return 1;
    case Result::Kind::unreachable:
        break;
    }
    return moorvane::SiblingProgram::become("moorvane-cli", argv);
}
