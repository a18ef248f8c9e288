#pragma once

#include <QString>

namespace moorvane {

// Where the desktop portal answers on the session bus; each of its interfaces is reached there.
struct DesktopPortal {
    static inline const QString service = QStringLiteral("org.freedesktop.portal.Desktop");
    static inline const QString path = QStringLiteral("/org/freedesktop/portal/desktop");
};

} // namespace moorvane
