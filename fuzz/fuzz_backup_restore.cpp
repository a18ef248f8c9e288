// A file in the backups folder, through the checks made before a restore writes it back: the
// first byte says whether it is named as a property list or as the JSON form.
#include "FuzzInput.h"
#include "core/store/DockBackupList.h"

using namespace moorvane;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const QString name = (data[0] & 1) != 0 ? QStringLiteral("dock-2026-12-14T11-45-17Z.json")
                                            : QStringLiteral("dock-2026-12-14T11-45-17Z.plist");
    const DockBackupList::Contents contents =
        DockBackupList::check(name, fuzz::bytes(data + 1, size - 1));
    // What passes the checks is what a restore writes back: two arrays of tiles.
    if (contents.problem.isEmpty() && (!contents.persistentApps.node().isArray() ||
                                       !contents.persistentOthers.node().isArray())) {
        __builtin_trap();
    }
    return 0;
}
