/*
 * Resolves the request to a bundle path and reads the icon file at the given sides. It falls back
 * to the bundle's theme icon name only when no image decoded.
 */
#include "ui/icons/AppIconRead.h"

#include "core/dock/MissingApplications.h"
#include "ui/icons/IconImageReader.h"

namespace moorvane {

AppIconRead::Result AppIconRead::read(const Request &request, const platform::Workspace &workspace,
                                      const platform::BundleInspector &bundles,
                                      const QList<int> &sides) {
    // found stays empty for a request by path, and is set only when the request carries a dock
    // item.
    Result result{request.key, std::nullopt, {}, std::nullopt};
    QString path = request.bundlePath;
    if (request.item) {
        const std::optional<QString> existing =
            MissingApplications::existingPath(workspace, *request.item);
        result.found = existing.has_value();
        if (!existing) {
            // A missing application comes back with found false, no images and no theme name.
            return result;
        }
        path = *existing;
    }
    if (const std::optional<QString> imageFile = bundles.iconFile(path)) {
        result.images = IconImageReader::read(*imageFile, sides);
    }
    // The theme name is looked up only when no image decoded, so a result carries images or a
    // theme name, never both.
    if (result.images.isEmpty()) {
        result.themeName = bundles.iconName(path);
    }
    return result;
}

} // namespace moorvane
