#pragma once

#include "platform/linux/system/BundleInfo.h"

#include <QHash>
#include <QString>
#include <optional>

namespace moorvane {

// Finds the bundle a file belongs to, remembering each folder it has looked at: the helpers
// of one application share its bundle, so a scan of all processes reads each Info.plist once.
class BundleLocator {
public:
    struct Bundle {
        QString path;
        BundleInfo info;
    };

    // The innermost folder above the file whose name ends in ".app" and whose Info.plist
    // reads; none outside any bundle. The path is taken as written: links are not followed.
    std::optional<Bundle> enclosingBundle(const QString &filePath);

private:
    QHash<QString, std::optional<BundleInfo>> m_read;
};

} // namespace moorvane
