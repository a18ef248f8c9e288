#include "dock/DockTileView.h"

#include <QBitmap>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>

namespace moorvane::standin {

DockTileView::DockTileView(const StandInTile &tile, const QIcon &icon, QWidget *parent)
    : QAbstractButton(parent)
    , m_tile(tile)
    , m_icon(icon) {
    // Spacers get no tooltip; every tile, spacers included, takes its accessible name from the
    // tile.
    setAccessibleName(tile.accessibleName());
    setToolTip(tile.isSpacer() ? QString() : tile.label);
    // No focus, so clicking a tile does not take keyboard focus. Mouse tracking lets the window's
    // event filter see moves over the tile with no button held.
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void DockTileView::setIconSide(qreal side) {
    // Skips the repaint when the side is unchanged, as for tiles outside the pointer's reach,
    // which relayout sets again on every move.
    if (qFuzzyCompare(side, m_iconSide)) {
        return;
    }
    m_iconSide = side;
    update();
}

void DockTileView::setIcon(const QIcon &icon) {
    m_icon = icon;
    update();
}

qreal DockTileView::padding(qreal baseSide) {
    // At least 3 points; a 48 side gives 48 × 0.12 = 5.76.
    return qMax<qreal>(3, baseSide * 0.12);
}

qreal DockTileView::captionGap(qreal baseSide) {
    // At least 2 points; a 48 side gives 2.4.
    return qMax<qreal>(2, baseSide * 0.05);
}

QFont DockTileView::captionFont(qreal baseSide) {
    QFont font;
    // Clamped to 6.5 to 10 points: a 48 side gives 7.68, a 16 side 6.5 and a 128 side 10.
    font.setPointSizeF(qBound<qreal>(6.5, baseSide * 0.16, 10));
    return font;
}

QSizeF DockTileView::boxFor(qreal iconSide, qreal baseSide) {
    const qreal captionHeight = QFontMetricsF(captionFont(baseSide)).height();
    // Width is the icon plus padding on both sides; height is icon, gap and one caption line, with
    // no padding. For icon 48 and base 48 the width is 48 + 2 × 5.76 = 59.52.
    return {iconSide + 2 * padding(baseSide), iconSide + captionGap(baseSide) + captionHeight};
}

void DockTileView::paintEvent(QPaintEvent *) {
    if (m_tile.isSpacer()) {
        return; // the Dock shows a spacer as room and nothing else
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // A pressed tile dims only its icon; opacity returns to full before the caption is drawn.
    painter.setOpacity(isDown() ? 0.6 : 1.0);
    m_icon.paint(&painter, iconRect().toAlignedRect());
    painter.setOpacity(1.0);

    painter.setFont(captionFont(m_baseSide));
    painter.setPen(palette().color(QPalette::WindowText));
    // Elided to the tile's own width, which the window sets from the tile box, so a long label
    // ends in an ellipsis.
    const QString caption = painter.fontMetrics().elidedText(m_tile.label, Qt::ElideRight, width());
    painter.drawText(captionRect(), Qt::AlignHCenter | Qt::AlignTop, caption);
}

QRectF DockTileView::iconRect() const {
    return {(width() - m_iconSide) / 2, 0, m_iconSide, m_iconSide};
}

QRectF DockTileView::captionRect() const {
    const qreal top = m_iconSide + captionGap(m_baseSide);
    return {0, top, qreal(width()), height() - top};
}

QRegion DockTileView::shape() const {
    if (m_tile.isSpacer()) {
        return {};
    }
    const QRect icon = iconRect().toAlignedRect();
    // The pixmap can come back smaller than the icon square, and the alpha mask is taken from that
    // actual image.
    const QImage drawn = m_icon.pixmap(icon.size()).toImage();
    // QIcon::paint centres a pixmap smaller than asked for; so does the shape.
    const QPoint offset = icon.topLeft() + QPoint((icon.width() - drawn.width()) / 2,
                                                  (icon.height() - drawn.height()) / 2);
    // A null image falls back to the whole icon square.
    const QRegion opaque =
        drawn.isNull() ? QRegion(icon)
                       : QRegion(QBitmap::fromImage(drawn.createAlphaMask())).translated(offset);
    const QFontMetricsF metrics(captionFont(m_baseSide));
    const QRectF caption = captionRect();
    // The caption is measured with the same font and elision as paintEvent, so the region covers
    // the text actually drawn.
    const qreal textWidth =
        metrics.horizontalAdvance(metrics.elidedText(m_tile.label, Qt::ElideRight, width()));
    const QRectF text(caption.center().x() - textWidth / 2, caption.top(), textWidth,
                      metrics.height());
    return opaque + text.toAlignedRect();
}

} // namespace moorvane::standin
