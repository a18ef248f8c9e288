/*
 * Gives each tile the name a screen reader says: the three spacer kinds get fixed words, and every
 * other kind falls back to its label.
 */
#include "dock/StandInTile.h"

namespace moorvane::standin {

QString StandInTile::accessibleName() const {
    switch (kind) {
    case Kind::spacer:
        return QStringLiteral("Spacer");
    case Kind::smallSpacer:
        return QStringLiteral("Small Spacer");
    case Kind::flexibleSpacer:
        return QStringLiteral("Flexible Spacer");
    case Kind::application:
    case Kind::folder:
    case Kind::file:
    case Kind::link:
        break;
    }
    return label;
}

} // namespace moorvane::standin
