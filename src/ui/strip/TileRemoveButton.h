#pragma once

#include "ui/style/PressableButton.h"

namespace moorvane {

class ContextualIconChrome;

// The small round cross at a tile's top-right corner that removes it. It comes and goes with
// the pointer over its tile, and only takes clicks, and only exists for screen readers, while
// it shows. It sits in the top-right corner of a 40-point square that reaches over the face;
// clicks count in the square's corner around the cross, so that the rest of the face, its
// centre included, is still the tile's to press and drag.
class TileRemoveButton final : public PressableButton {
    Q_OBJECT

public:
    explicit TileRemoveButton(QWidget *parent);

    // "Remove " and the tile's title, for screen readers.
    void setTileTitle(const QString &title);
    bool isShowing() const { return m_showing; }
    void setShowing(bool showing, bool animated);
    ContextualIconChrome *chrome() const { return m_chrome; }

    QSize sizeHint() const override { return {side, side}; }

    static constexpr int side = 40;
    static constexpr qreal symbolPoints = 13;
    // How far the square reaches past its tile's top-right corner, right and up.
    static constexpr int reach = 5;
    // The side of the corner of the square that takes clicks.
    static constexpr int clickSide = 24;

protected:
    bool hitButton(const QPoint &position) const override;
    void paintLabel(QPainter &painter, const QRectF &rect) override;

private:
    ContextualIconChrome *m_chrome;
    bool m_showing = false;
};

} // namespace moorvane
