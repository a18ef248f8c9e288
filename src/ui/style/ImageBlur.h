#pragma once

#include <QImage>

namespace moorvane {

// Gaussian blur of an image, through Qt's own blur effect: for the soft shadows and the
// blur-in of the kit's small pieces of chrome.
class ImageBlur {
public:
    // The image, blurred by `radius` of its own pixels; the same size, so whatever needs room
    // to spread must be padded already. A radius of 0 or less gives the image back.
    static QImage blurred(const QImage &image, qreal radius);
};

} // namespace moorvane
