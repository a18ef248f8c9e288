#pragma once

#include <QString>

namespace moorvane {

// Names that identify Moorvane itself to the system.
struct AppIdentity {
    // Used when the program does not run from an application bundle.
    static inline const QString bundleIdentifier = QStringLiteral("app.moorvane.Moorvane");
};

} // namespace moorvane
