#pragma once

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QString>

namespace moorvane {

// An application's icon image (an .icns with its many sizes, a .png, whatever Qt's image
// plugins read) decoded within bounds that a hostile file cannot push: the file's size, the
// number of entries looked at, and the memory any one entry may decode to. Only the entries
// that best fit the sides asked for are kept while the file is read. Touches no widget or
// pixmap, so that it runs away from the main thread.
class IconImageReader {
public:
    // A real .icns holds a dozen entries in a megabyte or two.
    static constexpr qint64 maximumFileSize = 8 * 1024 * 1024;
    static constexpr int maximumEntries = 16;
    // Enough for the 1024-pixel square an .icns may carry, at four bytes a pixel.
    static constexpr int maximumDecodedMegabytes = 4;

    // For each side, the entry that fits it best (the smallest at least as large, else the
    // largest), scaled to it; empty when the file cannot be read or holds no image that can
    // be decoded within the bounds.
    static QList<QImage> read(const QString &imageFile, const QList<int> &sides);
    static QList<QImage> fromBytes(const QByteArray &bytes, const QList<int> &sides);
};

} // namespace moorvane
