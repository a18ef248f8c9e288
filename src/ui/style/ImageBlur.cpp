#include "ui/style/ImageBlur.h"

#include <QGraphicsBlurEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QPixmap>

namespace moorvane {

QImage ImageBlur::blurred(const QImage &image, qreal radius) {
    if (radius <= 0 || image.isNull()) {
        return image;
    }
    // In the scene one unit is one pixel of the image, whatever its device pixel ratio.
    QImage plain = image;
    plain.setDevicePixelRatio(1);
    QGraphicsScene scene;
    QGraphicsPixmapItem *item = scene.addPixmap(QPixmap::fromImage(plain));
    auto *blur = new QGraphicsBlurEffect; // the item owns it
    blur->setBlurRadius(radius);
    blur->setBlurHints(QGraphicsBlurEffect::QualityHint);
    item->setGraphicsEffect(blur);

    QImage result(plain.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    {
        QPainter painter(&result);
        const QRectF area(QPointF(0, 0), QSizeF(plain.size()));
        scene.render(&painter, area, area);
    }
    result.setDevicePixelRatio(image.devicePixelRatio());
    return result;
}

} // namespace moorvane
