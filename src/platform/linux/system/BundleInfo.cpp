/*
 * Reads a bundle's Contents/Info.plist under a size bound and parses it through PlistValue. Each
 * member is kept only when it has the expected kind and, for file names, the plain-name form.
 */
#include "platform/linux/system/BundleInfo.h"

#include "files/BoundedFileRead.h"
#include "plist/PlistValue.h"

#include <QFileInfo>

namespace moorvane {

namespace {

// Info.plist flags are written by hand as often as by tools: booleans, numbers and strings
// all occur in the wild.
bool isSet(const PlistNode &flag) {
    // For example, true, 1, "1", "yes" and "TRUE" count as set; false, 0, "0", "no", and any
    // dictionary, array or other type do not.
    switch (flag.type()) {
    case PlistNode::Type::boolean:
        return flag.toBool().value_or(false);
    case PlistNode::Type::integer:
        return flag.toInteger().value_or(0) != 0;
    case PlistNode::Type::string: {
        const QString text = flag.toString().value_or(QString());
        return text == QLatin1String("1") ||
               text.compare(QLatin1String("YES"), Qt::CaseInsensitive) == 0 ||
               text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    }
    default:
        return false;
    }
}

// Rejects "", "a/b", "." and ".."; a name such as "..icon" has no slash and passes.
bool isPlainFileName(const QString &name) {
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".") &&
           name != QLatin1String("..");
}

} // namespace

std::optional<BundleInfo> BundleInfo::read(const QString &bundlePath, qint64 sizeLimit) {
    const QString infoPath = bundlePath + QStringLiteral("/Contents/Info.plist");
    const BoundedFileRead::Result read = BoundedFileRead::read(infoPath, sizeLimit);
    if (!read.ok()) {
        return std::nullopt;
    }
    return fromBytes(*read.bytes);
}

std::optional<BundleInfo> BundleInfo::fromBytes(const QByteArray &infoPlist) {
    const PlistValue info = PlistValue::fromBytes(infoPlist);
    // A top level that is not a dictionary means the bytes are not taken for an Info.plist at all.
    if (!info.node().isDictionary()) {
        return std::nullopt;
    }
    BundleInfo result;
    const std::optional<QString> identifier =
        info.node().member(QStringLiteral("CFBundleIdentifier")).toString();
    // An empty or non-string identifier leaves it unset, but the rest of the information is still
    // returned.
    if (identifier && !identifier->isEmpty()) {
        result.m_identifier = identifier;
    }
    // Both names come from the bundle's own files: a "/" or ".." in them must not lead out of
    // its Contents folder.
    const std::optional<QString> executable =
        info.node().member(QStringLiteral("CFBundleExecutable")).toString();
    if (executable && isPlainFileName(*executable)) {
        result.m_executableName = executable;
    }
    const std::optional<QString> iconFile =
        info.node().member(QStringLiteral("CFBundleIconFile")).toString();
    if (iconFile && isPlainFileName(*iconFile)) {
        result.m_iconFileName = iconFile;
    }
    result.m_displayName = info.node().member(QStringLiteral("CFBundleDisplayName")).toString();
    result.m_bundleName = info.node().member(QStringLiteral("CFBundleName")).toString();
    // Either flag set marks the bundle as not regular; with both absent it stays regular.
    result.m_isRegular = !isSet(info.node().member(QStringLiteral("LSUIElement"))) &&
                         !isSet(info.node().member(QStringLiteral("LSBackgroundOnly")));
    return result;
}

} // namespace moorvane
