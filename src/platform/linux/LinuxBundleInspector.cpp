/*
 * Finds a bundle folder's identifier by reading the CFBundleIdentifier member from its
 * Contents/Info.plist, and names any path by its last component. A path that is not a folder, or
 * whose property list cannot be opened, has no identifier.
 */
#include "platform/linux/LinuxBundleInspector.h"

#include "plist/PlistValue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace moorvane {

std::optional<QString> LinuxBundleInspector::bundleIdentifier(const QString &bundlePath) const {
    if (bundlePath.isEmpty() || !QFileInfo(bundlePath).isDir()) {
        return std::nullopt;
    }
    // QDir::filePath joins with one separator even when bundlePath ends in "/".
    QFile infoFile(QDir(bundlePath).filePath(QStringLiteral("Contents/Info.plist")));
    if (!infoFile.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const PlistValue info = PlistValue::fromBytes(infoFile.readAll());
    // A non-dictionary root has no members, so this is none as well.
    return info.node().member(QStringLiteral("CFBundleIdentifier")).toString();
}

QString LinuxBundleInspector::displayName(const QString &path) const {
    QString trimmed = path;
    // Trailing slashes go first, down to a lone "/": "/Apps/Foo.app//" becomes "/Apps/Foo.app",
    // then "Foo.app"; "///" becomes "/".
    while (trimmed.size() > 1 && trimmed.endsWith(QLatin1Char('/'))) {
        trimmed.chop(1);
    }
    if (trimmed == QLatin1String("/")) {
        return trimmed;
    }
    // A path without "/" gives -1 + 1 = 0, so the whole string is returned; an empty path returns
    // empty.
    return trimmed.mid(trimmed.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace moorvane
