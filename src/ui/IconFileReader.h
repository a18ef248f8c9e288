#pragma once

#include <QIcon>
#include <QString>

namespace moorvane {

// Reads an application's icon image (an .icns with its many sizes, or a .png) through Qt's
// image-format plugins, within IconImageReader's bounds, at the 128 points a tile shows at
// most.
class IconFileReader {
public:
    // The icon's side in points, and the pixel sizes kept for it: one for ordinary screens,
    // one for screens of double density.
    static constexpr int points = 128;

    // Null when no image in the file can be decoded within the bounds: the caller shows the
    // generic icon then.
    static QIcon read(const QString &imageFile);
};

} // namespace moorvane
