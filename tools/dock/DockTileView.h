#pragma once

#include "dock/StandInTile.h"

#include <QAbstractButton>
#include <QIcon>
#include <QRegion>

namespace moorvane::standin {

// One tile of the stand-in Dock: its icon at the size of the moment (magnification changes
// it) with its name under it. Screen readers know it by its label.
class DockTileView final : public QAbstractButton {
    Q_OBJECT

public:
    DockTileView(const StandInTile &tile, const QIcon &icon, QWidget *parent);

    const StandInTile &tile() const { return m_tile; }

    // The side of the icon's square, in points.
    qreal iconSide() const { return m_iconSide; }
    void setIconSide(qreal side);
    // An application's own icon, once it has been read.
    void setIcon(const QIcon &icon);

    // The room a tile takes for an icon of this side: its padding round the icon, and the
    // caption under it.
    static qreal padding(qreal baseSide);
    static qreal captionGap(qreal baseSide);
    static QFont captionFont(qreal baseSide);
    static QSizeF boxFor(qreal iconSide, qreal baseSide);

    void setBaseSide(qreal baseSide) { m_baseSide = baseSide; }

    // What the tile draws: the opaque part of its icon and its caption, in its own
    // coordinates. Nothing for a spacer.
    QRegion shape() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF iconRect() const;
    QRectF captionRect() const;

    StandInTile m_tile;
    QIcon m_icon;
    qreal m_iconSide = 48;
    qreal m_baseSide = 48;
};

} // namespace moorvane::standin
