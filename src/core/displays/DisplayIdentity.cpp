/*
 * Builds display identities from what the platform source reports, in the source's order.
 * Identities are matched through a stored key string and hashed for Qt containers.
 */
#include "core/displays/DisplayIdentity.h"

#include "platform/DisplaySource.h"

#include <QHashFunctions>

namespace moorvane {

// For example, vendor 1552, model 41234 and serial 0 give "1552-41234-0".
QString DisplayIdentity::key() const {
    return QString::number(vendor) + QLatin1Char('-') + QString::number(model) + QLatin1Char('-') +
           QString::number(serial);
}

QList<DisplayIdentity> DisplayIdentity::current(const platform::DisplaySource &source) {
    QList<DisplayIdentity> identities;
    const QList<platform::ConnectedDisplay> displays = source.connectedDisplays();
    identities.reserve(displays.size());
    for (const platform::ConnectedDisplay &display : displays)
        identities.append({display.vendor, display.model, display.serial, display.name});
    return identities;
}

// The hash covers the name too, matching the defaulted operator==, which compares all four fields
// even though key() omits the name.
size_t qHash(const DisplayIdentity &identity, size_t seed) noexcept {
    return qHashMulti(seed, identity.vendor, identity.model, identity.serial, identity.name);
}

} // namespace moorvane
