#include "app/front/SessionBusCall.h"
#include "app/front/SiblingProgram.h"

#include <cstdio>
#include <string_view>

// `moorvane`: the one command users and scripts type. It loads no Qt: with no command it
// becomes the long-running application, and every command becomes the Qt command line, except
// `moorvane current` while the application runs, which asks it directly. Scripts and status
// bars run that query often, and loading Qt alone takes longer than a whole `gdbus call`.
int main(int argc, char *argv[]) {
    if (argc == 1) {
        return moorvane::SiblingProgram::become("moorvane-app", argv);
    }
    if (argc == 2 && std::string_view(argv[1]) == "current") {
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
            // No application: the command line answers from the library itself.
            break;
        }
    }
    return moorvane::SiblingProgram::become("moorvane-cli", argv);
}
