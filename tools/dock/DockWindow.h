#pragma once

#include "dock/StandInLayout.h"

#include <QList>
#include <QPointF>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace moorvane {
class AppIconService;
namespace platform {
class Workspace;
}
} // namespace moorvane

namespace moorvane::standin {

class DockTileView;

// The stand-in Dock's one window: a strip along the configured screen edge with the
// applications, the divider and the documents side, magnifying the tiles near the pointer and
// hiding itself when asked to. The window spans the whole edge so that magnified tiles and
// flexible spacers have room; a mask leaves only the strip and its tiles on screen.
class DockWindow final : public QWidget {
    Q_OBJECT

public:
    DockWindow(const StandInLayout &layout, AppIconService &icons, platform::Workspace &workspace,
               QWidget *parent = nullptr);

    // The tiles in the order they are shown, applications first.
    const QList<DockTileView *> &tiles() const { return m_tiles; }
    // Puts the window along its edge of the primary screen.
    void placeOnScreen();
    bool isRevealed() const { return m_revealed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Along the edge and across it, from the edge inwards.
    struct AxisRect {
        qreal along = 0;
        qreal across = 0;
        qreal alongLength = 0;
        qreal acrossLength = 0;
    };

    void addTiles(const QList<StandInTile> &tiles, AppIconService &icons);
    void open(const StandInTile &tile);
    bool isHorizontal() const;
    // The window's extent across its edge: room for the largest tile.
    qreal thickness() const;
    qreal panelThickness() const;
    qreal margin() const;
    QSizeF tileBox(qreal iconSide) const;
    qreal restingLength(const DockTileView *tile) const;
    QRectF toWindow(const AxisRect &rect) const;
    qreal dividerLength() const;
    // The margins and the divider: what the strip takes besides its tiles.
    qreal fixedRun() const;
    qreal runOf(const QList<qreal> &lengths) const;
    // Each tile's length along the edge for icons of these sides.
    QList<qreal> lengthsFor(const QList<qreal> &sides, qreal windowLength) const;
    // Each tile's icon side with the pointer where it is.
    QList<qreal> magnifiedSides(qreal windowLength) const;
    void pointerMoved(const QPointF &windowPosition);
    void relayout();
    void reveal(bool revealed);
    void applyScheme();

    StandInLayout m_layout;
    platform::Workspace &m_workspace;
    // The tile size drawn: the configured one, or less where the edge is too short for it.
    qreal m_tileSide = 48;
    QList<DockTileView *> m_tiles;
    qsizetype m_dividerIndex = -1; // the first tile right of the divider; -1 without one
    std::optional<qreal> m_pointerAlong;
    QRectF m_panel;
    QRectF m_divider;
    bool m_revealed = true;
    QTimer m_hideTimer;
};

} // namespace moorvane::standin
