#include "dock/DockTileView.h"

#include <QFontMetricsF>
#include <QPainter>

namespace moorvane::standin {

DockTileView::DockTileView(const StandInTile &tile, const QIcon &icon, QWidget *parent)
    : QAbstractButton(parent)
    , m_tile(tile)
    , m_icon(icon) {
    setAccessibleName(tile.accessibleName());
    setToolTip(tile.isSpacer() ? QString() : tile.label);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

void DockTileView::setIconSide(qreal side) {
    if (qFuzzyCompare(side, m_iconSide)) {
        return;
    }
    m_iconSide = side;
    update();
}

qreal DockTileView::padding(qreal baseSide) {
    return qMax<qreal>(3, baseSide * 0.12);
}

qreal DockTileView::captionGap(qreal baseSide) {
    return qMax<qreal>(2, baseSide * 0.05);
}

QFont DockTileView::captionFont(qreal baseSide) {
    QFont font;
    font.setPointSizeF(qBound<qreal>(6.5, baseSide * 0.16, 10));
    return font;
}

QSizeF DockTileView::boxFor(qreal iconSide, qreal baseSide) {
    const qreal captionHeight = QFontMetricsF(captionFont(baseSide)).height();
    return {iconSide + 2 * padding(baseSide), iconSide + captionGap(baseSide) + captionHeight};
}

void DockTileView::paintEvent(QPaintEvent *) {
    if (m_tile.isSpacer()) {
        return; // the Dock shows a spacer as room and nothing else
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF iconRect((width() - m_iconSide) / 2, 0, m_iconSide, m_iconSide);
    const qreal opacity = isDown() ? 0.6 : 1.0;
    painter.setOpacity(opacity);
    m_icon.paint(&painter, iconRect.toAlignedRect());
    painter.setOpacity(1.0);

    painter.setFont(captionFont(m_baseSide));
    painter.setPen(palette().color(QPalette::WindowText));
    const QRectF captionRect(0, m_iconSide + captionGap(m_baseSide), width(),
                             height() - m_iconSide - captionGap(m_baseSide));
    const QString caption = painter.fontMetrics().elidedText(m_tile.label, Qt::ElideRight, width());
    painter.drawText(captionRect, Qt::AlignHCenter | Qt::AlignTop, caption);
}

} // namespace moorvane::standin
