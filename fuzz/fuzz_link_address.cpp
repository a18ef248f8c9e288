// A web address as typed for a link tile.
#include "FuzzInput.h"
#include "core/model/DockOtherItem.h"

#include <cstdlib>

using namespace moorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::optional<QString> address =
        DockOtherItem::normalizedLinkURL(QString::fromUtf8(fuzz::bytes(data, size)));
    // An address once stored is shown for editing and stored again: it must stay as it is.
    if (address && DockOtherItem::normalizedLinkURL(*address) != address) {
        std::abort();
    }
    return 0;
}
