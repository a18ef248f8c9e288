#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace moorvane {

// What the workspace needs from a bundle's Contents/Info.plist (binary or XML).
class BundleInfo {
public:
    // No real Info.plist comes near this size.
    static constexpr qint64 maximumInfoSize = 16 * 1024 * 1024;

    // None when Contents/Info.plist cannot be read, is larger than sizeLimit or is not a
    // dictionary: such a folder is not taken for a bundle.
    static std::optional<BundleInfo> read(const QString &bundlePath,
                                          qint64 sizeLimit = maximumInfoSize);
    // The same for the contents of an Info.plist already read.
    static std::optional<BundleInfo> fromBytes(const QByteArray &infoPlist);

    // CFBundleIdentifier when it is a non-empty string.
    const std::optional<QString> &identifier() const { return m_identifier; }
    // CFBundleExecutable when it is a string naming a file of Contents/MacOS: not empty, no
    // "/", neither "." nor "..".
    const std::optional<QString> &executableName() const { return m_executableName; }
    // False for agents and background-only applications (LSUIElement, LSBackgroundOnly).
    bool isRegular() const { return m_isRegular; }
    // CFBundleDisplayName and CFBundleName when they are strings, empty ones included: which
    // of them names the application is the caller's rule.
    const std::optional<QString> &displayName() const { return m_displayName; }
    const std::optional<QString> &bundleName() const { return m_bundleName; }
    // CFBundleIconFile when it is a string naming a file of Contents/Resources (the same rule
    // as the executable's name); it may leave out the extension.
    const std::optional<QString> &iconFileName() const { return m_iconFileName; }

private:
    std::optional<QString> m_identifier;
    std::optional<QString> m_executableName;
    bool m_isRegular = true;
    std::optional<QString> m_displayName;
    std::optional<QString> m_bundleName;
    std::optional<QString> m_iconFileName;
};

} // namespace moorvane
