#pragma once

#include "core/model/DockAppearance.h"

#include <QString>
#include <QtTest>

namespace moorvane {

// Lets QCOMPARE show both Dock settings when they differ, so a test compares whole records
// and still says which field was wrong.
inline char *toString(const DockAppearance &appearance) {
    const char *positions[] = {"left", "bottom", "right"};
    return QTest::toString(
        QStringLiteral("{enabled %1, tile %2, magnify %3, large %4, %5, autohide %6, recents %7}")
            .arg(appearance.isEnabled)
            .arg(appearance.tileSize)
            .arg(appearance.magnification)
            .arg(appearance.largeSize)
            .arg(QLatin1String(positions[static_cast<int>(appearance.position)]))
            .arg(appearance.autohide)
            .arg(appearance.showRecents));
}

} // namespace moorvane
