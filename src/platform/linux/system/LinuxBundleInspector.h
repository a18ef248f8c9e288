#pragma once

#include "platform/BundleInspector.h"

namespace moorvane {

// Application bundles as macOS lays them out, found on this machine's file system: a folder
// (usually named "Something.app") holding Contents/Info.plist, binary or XML.
class LinuxBundleInspector final : public platform::BundleInspector {
public:
    // None when the path is not a folder, Contents/Info.plist cannot be read or is not a
    // dictionary, or CFBundleIdentifier is not a string. A trailing "/" is accepted.
    std::optional<QString> bundleIdentifier(const QString &bundlePath) const override;
    // The last path component, trailing slashes ignored; "/" for the root. The path need not
    // exist.
    QString displayName(const QString &path) const override;
    // A regular file, or a link to one; the name as written wins over the added extensions.
    std::optional<QString> iconFile(const QString &bundlePath) const override;
    // None: a bundle names its icon by a file of its own.
    std::optional<QString> iconName(const QString &bundlePath) const override;
};

} // namespace moorvane
