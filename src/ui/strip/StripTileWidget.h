#pragma once

#include <QWidget>
#include <functional>

class QMenu;

namespace moorvane {

class SymbolView;

// What every tile of the strip shares: a face of a fixed size with room around it for the
// lift under the pointer and for chrome that reaches past the face, the pointer's hover over
// the face alone (the room around it belongs to the neighbours), the context menu by right
// click or from the keyboard (the menu key, Shift+F10), the kit's focus ring around the face,
// and one element for screen readers.
class StripTileWidget : public QWidget {
    Q_OBJECT

public:
    // Room around the face on every side.
    static constexpr int outset = 6;
    // Every tile's face: its icon's side, its lift under the pointer and how faint it draws
    // when what it points at cannot be found.
    static constexpr qreal iconSide = 52;
    static constexpr qreal hoverScale = 1.12;
    static constexpr qreal missingOpacity = 0.55;

    StripTileWidget(qreal faceWidth, QWidget *parent);

    // The face, in the tile's own coordinates.
    QRectF faceRect() const;
    qreal faceWidth() const { return m_faceWidth; }
    bool isHoveringFace() const { return m_hoveringFace; }
    // The warning badge of what cannot be found; null otherwise.
    SymbolView *missingBadge() const { return m_missingBadge; }

    // What screen readers are told, and the actions they may take.
    virtual QString accessibleTitle() const = 0;
    virtual QString accessibleHint() const { return {}; }
    virtual bool isAccessibleHidden() const { return false; }
    void remove();

    // Why the dock being driven does not show this tile; empty when it does. Such a tile draws
    // faint and says why, as its help text and to screen readers; it stays in the dock.
    void setNotShownReason(const QString &reason);
    const QString &notShownReason() const { return m_notShownReason; }
    bool isNotShown() const { return !m_notShownReason.isEmpty(); }

    // Opens the tile's context menu, its top-left corner at `globalPosition`. Returns it while
    // it is open.
    QMenu *showContextMenu(const QPoint &globalPosition);

protected:
    // A new menu of the tile's entries, for the caller to own.
    virtual QMenu *makeContextMenu() = 0;
    virtual void runRemove() = 0;
    virtual void hoverChanged() {}
    // The help text follows the reason.
    virtual void notShownChanged() {}

    // The icon's square, centred on the face.
    QRectF iconRect() const;
    // Draws what follows as the face lifted by `scale`, about the face's centre.
    void liftFace(QPainter &painter, qreal scale) const;
    // The keyboard focus ring around the face, when the keyboard brought the focus here.
    void paintFocusRing(QPainter &painter) const;
    bool showsFocusRing() const;

    // Adds the warning badge at the icon's lower right corner, described to screen readers
    // as `description`, or takes it away.
    void setMissingBadge(bool missing, const QString &description);
    // The badge is part of the face: it grows and moves with the face's lift.
    void placeMissingBadge(qreal scale);

    void contextMenuEvent(QContextMenuEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    void setHoveringFace(bool hovering);

private:
    qreal m_faceWidth;
    SymbolView *m_missingBadge = nullptr;
    QString m_notShownReason;
    bool m_hoveringFace = false;
    bool m_focusByKeyboard = false;
};

} // namespace moorvane
