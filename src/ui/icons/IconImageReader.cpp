#include "ui/icons/IconImageReader.h"

#include "files/BoundedFileRead.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>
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

// For each side, the entry that fits it best, reading no more entries than the bound and
// decoding none that says it is larger than the bound.
QList<QImage> keptEntries(QImageReader &reader, const QList<int> &sides) {
    QList<QImage> kept(sides.size());
    for (int entry = 0; entry < IconImageReader::maximumEntries; ++entry) {
        const QSize announced = reader.size();
        const bool tooLarge = announced.isValid() &&
                              qint64(announced.width()) * announced.height() * 4 >
                                  qint64(IconImageReader::maximumDecodedMegabytes) * 1024 * 1024;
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
    return kept;
}

// Qt's icns reader allocates each entry at the length the entry claims before it reads a byte
// of it (4 GB from a file of a few hundred bytes), and it reads entries on to the end of the
// file, past the length the file gives itself. So an .icns is read only when its own length
// and every entry's (a type and a big-endian length, eight bytes, then the data), to the end
// of the file, lie inside the file.
bool icnsLengthsHold(const QByteArray &bytes) {
    constexpr qsizetype headerSize = 8;
    if (!bytes.startsWith("icns")) {
        return true;
    }
    const auto lengthAt = [&bytes](qsizetype at) {
        return qint64(qFromBigEndian<quint32>(bytes.constData() + at + 4));
    };
    if (bytes.size() < headerSize || lengthAt(0) < headerSize || lengthAt(0) > bytes.size()) {
        return false;
    }
    for (qint64 at = headerSize; at < bytes.size();) {
        const qint64 left = bytes.size() - at;
        if (left < headerSize || lengthAt(at) < headerSize || lengthAt(at) > left) {
            return false;
        }
        at += lengthAt(at);
    }
    return true;
}

} // namespace

QList<QImage> IconImageReader::read(const QString &imageFile, const QList<int> &sides) {
    const BoundedFileRead::Result file = BoundedFileRead::read(imageFile, maximumFileSize);
    return file.ok() ? fromBytes(*file.bytes, sides) : QList<QImage>{};
}

QList<QImage> IconImageReader::fromBytes(const QByteArray &bytes, const QList<int> &sides) {
    if (bytes.size() > maximumFileSize || !icnsLengthsHold(bytes)) {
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
    QList<QImage> kept;
    // The formats icons come in are tried first by name: a reader left to tell the format from
    // the bytes offers them to every image-format plugin installed, loading all of them for
    // one icon.
    for (const char *format : {"png", "icns"}) {
        buffer.seek(0);
        QImageReader reader(&buffer, format);
        reader.setAutoDetectImageFormat(false);
        if (reader.canRead()) {
            kept = keptEntries(reader, sides);
            break;
        }
    }
    if (kept.isEmpty() || kept.constFirst().isNull()) {
        buffer.seek(0);
        QImageReader reader(&buffer);
        // Icon files are often misnamed or named without an extension: their bytes decide.
        reader.setDecideFormatFromContent(true);
        kept = keptEntries(reader, sides);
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
