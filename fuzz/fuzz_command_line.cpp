// The command line's arguments, one per line of the input, up to where a command would run.
#include "FuzzInput.h"
#include "cli/CommandLine.h"

#include <cstdio>

using namespace moorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    static std::FILE *const discard = std::fopen("/dev/null", "w");
    static const CommandLine commandLine;
    const QStringList arguments =
        QString::fromUtf8(fuzz::bytes(data, size)).split(QLatin1Char('\n'));
    ConsoleStream out(discard);
    ConsoleStream err(discard);
    commandLine.check(arguments, out, err);
    return 0;
}
