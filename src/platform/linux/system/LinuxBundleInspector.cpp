/*
 * Answers bundle questions by reading Info.plist through BundleInfo afresh on each call, without
 * caching.
 */
#include "platform/linux/system/LinuxBundleInspector.h"

#include "platform/linux/system/BundleInfo.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace moorvane {

std::optional<QString> LinuxBundleInspector::bundleIdentifier(const QString &bundlePath) const {
    // Checked first, so a plain file or a missing path returns none without reading anything.
    if (bundlePath.isEmpty() || !QFileInfo(bundlePath).isDir()) {
        return std::nullopt;
    }
    const std::optional<BundleInfo> info = BundleInfo::read(bundlePath);
    return info ? info->identifier() : std::nullopt;
}

std::optional<QString> LinuxBundleInspector::iconFile(const QString &bundlePath) const {
    if (bundlePath.isEmpty() || !QFileInfo(bundlePath).isDir()) {
        return std::nullopt;
    }
    const std::optional<BundleInfo> info = BundleInfo::read(bundlePath);
    if (!info || !info->iconFileName()) {
        return std::nullopt;
    }
    const QString &name = *info->iconFileName();
    // For example, "AppIcon" tries AppIcon, then AppIcon.icns, then AppIcon.png. "AppIcon.icns" or
    // "My.Icon" already has a suffix and is tried alone.
    QStringList candidates{name};
    if (QFileInfo(name).suffix().isEmpty()) {
        candidates.append(name + QStringLiteral(".icns"));
        candidates.append(name + QStringLiteral(".png"));
    }
    const QDir resources(QDir(bundlePath).filePath(QStringLiteral("Contents/Resources")));
    for (const QString &candidate : std::as_const(candidates)) {
        const QString path = resources.filePath(candidate);
        // isFile follows links, so a link to a regular file counts.
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return std::nullopt;
}

std::optional<QString> LinuxBundleInspector::iconName(const QString & /*bundlePath*/) const {
    return std::nullopt;
}

QString LinuxBundleInspector::displayName(const QString &path) const {
    QString trimmed = path;
    // For example, "/Apps/Foo.app//" trims to "/Apps/Foo.app" and gives "Foo.app". "///" trims to
    // "/" and is returned as is, and an empty path gives "".
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) {
        trimmed.chop(1);
    }
    if (trimmed == QLatin1String("/")) {
        return trimmed;
    }
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace moorvane
