// The library file as read at start: decoded, then brought up to the current schema.
#include "FuzzInput.h"
#include "core/json/LibraryCodec.h"

#include <cstdlib>

using namespace moorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const QByteArray json = fuzz::bytes(data, size);
    QString error;
    bool canonical = false;
    std::optional<QString> unknownMembersAt;
    std::optional<DockLibrary> library =
        LibraryCodec::decodeLibrary(json, &error, &canonical, &unknownMembersAt);
    LibraryCodec::decodeProfile(json, &error);
    if (!library) {
        return 0;
    }
    // A text said to be canonical is saved as read instead of being encoded again: it must be
    // exactly what encoding gives.
    if (canonical && LibraryCodec::encode(*library) != json) {
        std::abort();
    }
    library->migrate([] { return QList<DockOtherItem>{}; });
    library->giveDuplicatesFreshIds();
    // What is saved must read back as the same library.
    const std::optional<DockLibrary> again =
        LibraryCodec::decodeLibrary(LibraryCodec::encode(*library), &error);
    if (!again || !(*again == *library)) {
        std::abort();
    }
    return 0;
}
