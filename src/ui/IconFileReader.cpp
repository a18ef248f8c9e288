#include "ui/IconFileReader.h"

#include <QImage>
#include <QImageReader>
#include <QList>
#include <QPixmap>
#include <algorithm>

namespace moorvane {

namespace {

// An .icns holds a dozen sizes at most; a file claiming more is not read further.
constexpr int maximumImages = 64;

// The smallest image at least as large as the side, so that scaling only ever shrinks; else
// the largest there is.
const QImage &bestFor(const QList<QImage> &images, int side) {
    const auto shorter = [](const QImage &image) {
        return std::min(image.width(), image.height());
    };
    const QImage *best = &images.constFirst();
    for (const QImage &image : images) {
        const bool bestLargeEnough = shorter(*best) >= side;
        const bool largeEnough = shorter(image) >= side;
        if (largeEnough ? (!bestLargeEnough || shorter(image) < shorter(*best))
                        : (!bestLargeEnough && shorter(image) > shorter(*best))) {
            best = &image;
        }
    }
    return *best;
}

QList<QImage> imagesIn(QImageReader &reader) {
    QList<QImage> images;
    for (int index = 0; index < maximumImages; ++index) {
        QImage image;
        if (reader.read(&image) && !image.isNull()) {
            images.append(image);
        }
        if (!reader.jumpToNextImage()) {
            break;
        }
    }
    return images;
}

// The formats icons come in, tried first by name: a reader left to tell the format from the
// bytes offers them to every image-format plugin installed, loading all of them for one icon.
const QList<QByteArray> &iconFormats() {
    static const QList<QByteArray> formats{QByteArrayLiteral("png"), QByteArrayLiteral("icns")};
    return formats;
}

} // namespace

QIcon IconFileReader::read(const QString &imageFile) {
    QList<QImage> images;
    for (const QByteArray &format : iconFormats()) {
        QImageReader reader(imageFile, format);
        reader.setAutoDetectImageFormat(false);
        images = imagesIn(reader);
        if (!images.isEmpty()) {
            break;
        }
    }
    if (images.isEmpty()) {
        QImageReader reader(imageFile);
        // Icon files are often misnamed or named without an extension: their bytes decide.
        reader.setDecideFormatFromContent(true);
        images = imagesIn(reader);
    }
    if (images.isEmpty()) {
        return {};
    }
    // Kept at the sizes a tile is drawn at, not at the 1024 pixels an .icns may carry: the
    // icons of a whole library stay in memory.
    QIcon icon;
    for (const int side : {points, 2 * points}) {
        const QImage &source = bestFor(images, side);
        const QImage sized =
            source.size() == QSize(side, side)
                ? source
                : source.scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        icon.addPixmap(QPixmap::fromImage(sized));
    }
    return icon;
}

} // namespace moorvane
