#pragma once

#include <QString>
#include <optional>

namespace moorvane::platform {

// What the file manager knows about application bundles and other paths.
class BundleInspector {
public:
    virtual ~BundleInspector() = default;

    // The CFBundleIdentifier of the bundle at the path; none when no bundle opens there or
    // its Info.plist has no identifier.
    virtual std::optional<QString> bundleIdentifier(const QString &bundlePath) const = 0;
    // The name the file manager shows for the path.
    virtual QString displayName(const QString &path) const = 0;
};

} // namespace moorvane::platform
