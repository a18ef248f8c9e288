// The file that lists displays in place of the real ones.
#include "FuzzInput.h"
#include "platform/linux/desktop/FileDisplaySource.h"

using namespace moorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    FileDisplaySource::parse(fuzz::bytes(data, size));
    return 0;
}
