#include "ui/IconFileReader.h"

#include "ui/IconImageReader.h"

#include <QImage>
#include <QList>
#include <QPixmap>

namespace moorvane {

QIcon IconFileReader::read(const QString &imageFile) {
    // Kept at the sizes a tile is drawn at, not at the 1024 pixels an .icns may carry: the
    // icons of a whole library stay in memory.
    QIcon icon;
    for (const QImage &image : IconImageReader::read(imageFile, {points, 2 * points})) {
        icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

} // namespace moorvane
