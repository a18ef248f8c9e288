// An application's Info.plist, binary or XML.
#include "FuzzInput.h"
#include "platform/linux/system/BundleInfo.h"

using namespace moorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    BundleInfo::fromBytes(fuzz::bytes(data, size));
    return 0;
}
