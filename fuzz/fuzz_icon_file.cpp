// An application's icon file, as the icon service reads it: every entry within the bounds of
// size, entry count and decoded memory.
#include "FuzzInput.h"
#include "ui/icons/IconImageReader.h"

using namespace moorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    IconImageReader::fromBytes(fuzz::bytes(data, size), {128, 256});
    return 0;
}
