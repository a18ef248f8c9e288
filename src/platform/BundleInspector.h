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
    // The image file of the bundle's icon, the CFBundleIconFile of its Info.plist inside
    // Contents/Resources; a name given without its extension is looked for as ".icns", then
    // ".png". None when the bundle names no icon or no such file is there.
    virtual std::optional<QString> iconFile(const QString &bundlePath) const = 0;
    // The name of the application's icon in the desktop's icon theme, for applications that
    // name their icon that way rather than by a file; none when it names no such icon.
    virtual std::optional<QString> iconName(const QString &bundlePath) const = 0;
};

} // namespace moorvane::platform
