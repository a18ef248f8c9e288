/*
 * Derives a dock's layout signature, treating a documents side that was never recorded as empty.
 */
#include "core/model/DockProfile.h"

#include "core/signature/DockLayout.h"

namespace moorvane {

QString DockProfile::layoutSignature() const {
    return DockLayout::signature(items, otherItems.value_or(QList<DockOtherItem>()));
}

} // namespace moorvane
