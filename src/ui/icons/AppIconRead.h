#pragma once

#include "core/model/DockItem.h"
#include "platform/BundleInspector.h"
#include "platform/Workspace.h"

#include <QImage>
#include <QList>
#include <QString>
#include <optional>

namespace moorvane {

// Everything an application's icon takes from the disk: finding the application, the icon its
// bundle names, and the image file decoded within IconImageReader's bounds. Touches no widget,
// pixmap or icon, so that it runs on a worker thread; the workspace and inspector it is given
// must answer from any thread.
class AppIconRead {
public:
    // What is asked: an application of a dock, found by its identifier, then by its path; or
    // the bundle at a path.
    struct Request {
        QString key;
        std::optional<DockItem> item;
        QString bundlePath;
    };

    struct Result {
        QString key;
        // Whether the application of the item was found; none for a bundle asked for by its
        // path, whose icon is read whatever is there.
        std::optional<bool> found;
        // Decoded at the sides asked for; empty when the bundle names no image file that
        // decodes within the bounds.
        QList<QImage> images;
        // The icon the application names in the desktop's icon theme, for when it has no
        // image file.
        std::optional<QString> themeName;
    };

    static Result read(const Request &request, const platform::Workspace &workspace,
                       const platform::BundleInspector &bundles, const QList<int> &sides);
};

} // namespace moorvane
