#pragma once

#include "platform/DisplaySource.h"

#include <QString>
#include <QtTest>

namespace moorvane::platform {

// Lets QCOMPARE show both displays when they differ.
inline char *toString(const ConnectedDisplay &display) {
    return QTest::toString(QStringLiteral("{vendor %1, model %2, serial %3, \"%4\"}")
                               .arg(display.vendor)
                               .arg(display.model)
                               .arg(display.serial)
                               .arg(display.name));
}

} // namespace moorvane::platform
