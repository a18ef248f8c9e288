#include "ui/IconImageReader.h"

#include "files/BoundedFileRead.h"

#include <QBuffer>
#include <QImageReader>
#include <algorithm>

namespace moorvane {

namespace {

int shorterSide(const QImage &image) {
    return std::min(image.width(), image.height());
}

// Whether the candidate fits the side better than what is kept: the smallest at least as large
// as the side, so that scaling only ever shrinks; else the largest there is.
bool fitsBetter(const QImage &candidate, const QImage &kept, int side) {
    if (kept.isNull()) {
        return true;
    }
    const int candidateSide = shorterSide(candidate);
    const int keptSide = shorterSide(kept);
    const bool keptLargeEnough = keptSide >= side;
    return candidateSide >= side ? (!keptLargeEnough || candidateSide < keptSide)
                                 : (!keptLargeEnough && candidateSide > keptSide);
}

} // namespace

QList<QImage> IconImageReader::read(const QString &imageFile, const QList<int> &sides) {
    const BoundedFileRead::Result file = BoundedFileRead::read(imageFile, maximumFileSize);
    return file.ok() ? fromBytes(*file.bytes, sides) : QList<QImage>{};
}

QList<QImage> IconImageReader::fromBytes(const QByteArray &bytes, const QList<int> &sides) {
    if (bytes.size() > maximumFileSize) {
        return {};
    }
    // Qt's bound holds for every image read in the process, those an .icns holds inside it
    // included; only ever lowered here.
    if (QImageReader::allocationLimit() == 0 ||
        QImageReader::allocationLimit() > maximumDecodedMegabytes) {
        QImageReader::setAllocationLimit(maximumDecodedMegabytes);
    }
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Icon files are often misnamed or named without an extension: their bytes decide.
    reader.setDecideFormatFromContent(true);
    QList<QImage> kept(sides.size());
    for (int entry = 0; entry < maximumEntries; ++entry) {
        const QSize announced = reader.size();
        // An entry that says it is larger than the bound is not decoded at all.
        const bool tooLarge =
            announced.isValid() && qint64(announced.width()) * announced.height() * 4 >
                                       qint64(maximumDecodedMegabytes) * 1024 * 1024;
        QImage image;
        if (!tooLarge && reader.read(&image) && !image.isNull()) {
            for (qsizetype i = 0; i < sides.size(); ++i) {
                if (fitsBetter(image, kept.at(i), sides.at(i))) {
                    kept[i] = image;
                }
            }
        }
        if (!reader.jumpToNextImage()) {
            break;
        }
    }
    if (kept.isEmpty() || kept.constFirst().isNull()) {
        return {};
    }
    for (qsizetype i = 0; i < sides.size(); ++i) {
        const int side = sides.at(i);
        if (kept.at(i).size() != QSize(side, side)) {
            kept[i] = kept.at(i).scaled(side, side, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
    }
    return kept;
}

} // namespace moorvane
