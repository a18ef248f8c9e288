/*
 * Finds the sibling beside this executable through /proc/self/exe and replaces the process with it
 * using execv.
 */
#include "cli/SiblingProgram.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

namespace moorvane {

int SiblingProgram::become(const char *name, char *argv[]) {
    std::string path(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    // A length that fills the buffer may have been cut short, so it also counts as failure;
    // readlink adds no terminator.
    if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) {
        std::fprintf(stderr, "moorvane: cannot find where moorvane is installed: %s\n",
                     std::strerror(errno));
        return 1;
    }
    path.resize(static_cast<std::size_t>(length));
    path = path.substr(0, path.rfind('/') + 1) + name;
    ::execv(path.c_str(), argv);
    std::fprintf(stderr, "moorvane: cannot start %s: %s\n", path.c_str(), std::strerror(errno));
    return 1;
}

} // namespace moorvane
