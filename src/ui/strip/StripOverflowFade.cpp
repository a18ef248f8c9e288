#include "ui/strip/StripOverflowFade.h"

#include "ui/strip/ShelfOutline.h"
#include "ui/style/AccessibilityHiding.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/StyleEnvironment.h"

#include <QLinearGradient>
#include <QPainter>

namespace moorvane {

StripOverflowFade::StripOverflowFade(QWidget *parent)
    : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    AccessibilityHiding::hide(this);
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            qOverload<>(&QWidget::update));
}

void StripOverflowFade::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The fade lies along the shelf's right edge and keeps to its rounded corners; the shape
    // reaches past the left side, where the shelf goes on.
    const qreal radius = ShelfOutline::cornerRadius;
    painter.setClipPath(
        ShapePath::roundedRect(QRectF(-2 * radius, 0, width() + 2 * radius, height()), radius));
    const QColor fill = MoorvaneStyle::shelfFill(StyleEnvironment::instance().colorScheme());
    QLinearGradient gradient(QPointF(0, 0), QPointF(width(), 0));
    gradient.setColorAt(0, MoorvaneStyle::withOpacity(fill, 0));
    gradient.setColorAt(1, fill);
    painter.fillRect(rect(), gradient);
}

} // namespace moorvane
