#include "platform/linux/system/BundleLocator.h"

namespace moorvane {

std::optional<BundleLocator::Bundle> BundleLocator::enclosingBundle(const QString &filePath) {
    // Each step drops the last component, so the file itself is never taken for its bundle.
    qsizetype end = filePath.lastIndexOf(QLatin1Char('/'));
    while (end > 0) {
        const QString folder = filePath.left(end);
        if (folder.endsWith(QLatin1String(".app"))) {
            auto known = m_read.constFind(folder);
            if (known == m_read.constEnd()) {
                known = m_read.insert(folder, BundleInfo::read(folder));
            }
            if (known->has_value()) {
                return Bundle{folder, **known};
            }
        }
        end = filePath.lastIndexOf(QLatin1Char('/'), end - 1);
    }
    return std::nullopt;
}

} // namespace moorvane
