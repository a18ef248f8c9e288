#include "platform/linux/system/LinuxBundleInspector.h"

#include "platform/linux/system/BundleInfo.h"

#include <QFileInfo>

namespace moorvane {

std::optional<QString> LinuxBundleInspector::bundleIdentifier(const QString &bundlePath) const {
    if (bundlePath.isEmpty() || !QFileInfo(bundlePath).isDir()) {
        return std::nullopt;
    }
    const std::optional<BundleInfo> info = BundleInfo::read(bundlePath);
    return info ? info->identifier() : std::nullopt;
}

QString LinuxBundleInspector::displayName(const QString &path) const {
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) {
        trimmed.chop(1);
    }
    if (trimmed == QLatin1String("/")) {
        return trimmed;
    }
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace moorvane
