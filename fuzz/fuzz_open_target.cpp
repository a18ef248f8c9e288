// What a dock opens when used: a stored path or address, and an address as typed.
#include "FuzzInput.h"
#include "core/switching/OpenTarget.h"

using namespace moorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    if (const std::optional<QUrl> url = OpenTarget::url(text)) {
        url->toString();
    }
    OpenTarget::webAddress(text);
    return 0;
}
