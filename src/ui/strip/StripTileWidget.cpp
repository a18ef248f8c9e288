/*
 * Implements the shared base of strip tiles: a fixed-size widget whose face is inset by outset on
 * every side. Hover counts only over the face, and the focus ring shows only when the keyboard
 * brought the focus. The context menu opens from a right click, the menu key or Shift+F10, and a
 * missing-item badge follows the face's lift. Subclasses supply the menu and the removal and react
 * through hoverChanged and notShownChanged. Their painting calls liftFace, paintFocusRing and
 * placeMissingBadge.
 */
#include "ui/strip/StripTileWidget.h"

#include "ui/strip/DockStripGeometry.h"
#include "ui/strip/TileAccessible.h"
#include "ui/style/FocusRing.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/SymbolIcon.h"
#include "ui/style/SymbolView.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <cmath>

namespace moorvane {

namespace {

constexpr qreal badgePoints = 12;
// The badge reaches this far past the icon's lower right corner.
constexpr qreal badgeReach = 4;
constexpr qreal focusCornerRadius = 14;

} // namespace

StripTileWidget::StripTileWidget(qreal faceWidth, QWidget *parent)
    : QWidget(parent)
    , m_faceWidth(faceWidth) {
    TileAccessible::install();
    // Face width rounded, plus the outset on both sides: a face 52.4 wide gives 52 + 12 = 64. The
    // height is tileHeight cast to int, plus 12.
    setFixedSize(static_cast<int>(std::lround(faceWidth)) + 2 * outset,
                 static_cast<int>(DockStripGeometry::tileHeight) + 2 * outset);
    // Without tracking, mouseMoveEvent would arrive only while a button is held, and hover over
    // the face would not follow the pointer.
    setMouseTracking(true);
    // Reached with Tab, as the platform's buttons are; a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

QRectF StripTileWidget::faceRect() const {
    return {QPointF(outset, outset), QSizeF(m_faceWidth, DockStripGeometry::tileHeight)};
}

// Public entry point, used by the accessibility action, that hands the removal to the subclass.
void StripTileWidget::remove() {
    runRemove();
}

void StripTileWidget::setNotShownReason(const QString &reason) {
    // An unchanged reason returns early, so the hook and the repaint run only on a real change.
    if (reason == m_notShownReason) {
        return;
    }
    m_notShownReason = reason;
    notShownChanged();
    update();
}

QMenu *StripTileWidget::showContextMenu(const QPoint &globalPosition) {
    QMenu *menu = makeContextMenu();
    // The menu deletes itself once closed, so the returned pointer is only good while it is open.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(globalPosition);
    return menu;
}

bool StripTileWidget::showsFocusRing() const {
    // Both conditions are needed: focus taken by a mouse click leaves the ring hidden.
    return hasFocus() && m_focusByKeyboard;
}

QRectF StripTileWidget::iconRect() const {
    // A 52-point square sharing the face's centre. With a 64-wide tile the face starts at x 6 and
    // is 52 wide, so the icon spans x 6 to 58.
    QRectF icon(0, 0, iconSide, iconSide);
    icon.moveCenter(faceRect().center());
    return icon;
}

// Translate, scale, translate back: the scale happens about the face's centre, not the widget's
// origin. The transform stays on the painter, so callers save and restore around it.
void StripTileWidget::liftFace(QPainter &painter, qreal scale) const {
    const QPointF centre = faceRect().center();
    painter.translate(centre);
    painter.scale(scale, scale);
    painter.translate(-centre);
}

void StripTileWidget::paintFocusRing(QPainter &painter) const {
    if (!showsFocusRing()) {
        return;
    }
    const qreal reach = FocusRing::outset;
    // The ring's rectangle grows by the focus outset. Insetting by half the line width puts the
    // stroke's outer edge on that rectangle. The radius grows by the same reach, so the ring stays
    // concentric with the face's 14-point corners.
    const QRectF ring = faceRect().adjusted(-reach, -reach, reach, reach);
    const qreal half = FocusRing::lineWidth / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(MoorvaneStyle::accent(), FocusRing::lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(
        ShapePath::roundedRect(ring.adjusted(half, half, -half, -half), focusCornerRadius + reach));
    painter.restore();
}

void StripTileWidget::setMissingBadge(bool missing, const QString &description) {
    // The badge is made only once. A later call with missing still true keeps the existing badge
    // and its original description.
    if (missing && !m_missingBadge) {
        SymbolStyle style;
        style.rendering = SymbolStyle::Rendering::multicolor;
        m_missingBadge =
            new SymbolView(Symbol::exclamationmarkCircleFill, badgePoints, style, this);
        m_missingBadge->setDescription(description);
        // Clicks on the badge reach the tile underneath.
        m_missingBadge->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_missingBadge->show();
    } else if (!missing && m_missingBadge) {
        delete m_missingBadge;
        m_missingBadge = nullptr;
    }
}

// The badge's centre lies half its side inside a corner 4 points past the icon's bottom right.
// That centre and the size are then scaled about the face's centre, as liftFace scales the face.
// For example, at scale 1.12 an offset of (20, 20) from the face centre becomes (22.4, 22.4), and
// the side grows by 12%.
void StripTileWidget::placeMissingBadge(qreal scale) {
    if (!m_missingBadge) {
        return;
    }
    const QPointF face = faceRect().center();
    const qreal side = SymbolIcon::sideFor(badgePoints);
    const QPointF corner = iconRect().bottomRight() + QPointF(badgeReach, badgeReach);
    const QPointF centre = corner - QPointF(side, side) / 2;
    QRectF scaled(0, 0, side * scale, side * scale);
    scaled.moveCenter(face + (centre - face) * scale);
    m_missingBadge->setGeometry(scaled.toRect());
}

void StripTileWidget::contextMenuEvent(QContextMenuEvent *event) {
    const bool fromKeyboard = event->reason() == QContextMenuEvent::Keyboard;
    // A mouse request outside the face is ignored, so it passes on to the parent; only a keyboard
    // request is taken anywhere.
    if (!fromKeyboard && !faceRect().contains(event->pos())) {
        event->ignore();
        return;
    }
    const QPoint at =
        fromKeyboard ? mapToGlobal(faceRect().bottomLeft().toPoint()) : event->globalPos();
    showContextMenu(at);
    event->accept();
}

void StripTileWidget::enterEvent(QEnterEvent *event) {
    setHoveringFace(faceRect().contains(event->position()));
    QWidget::enterEvent(event);
}

void StripTileWidget::leaveEvent(QEvent *event) {
    setHoveringFace(false);
    QWidget::leaveEvent(event);
}

void StripTileWidget::mouseMoveEvent(QMouseEvent *event) {
    setHoveringFace(faceRect().contains(event->position()));
    QWidget::mouseMoveEvent(event);
}

void StripTileWidget::focusInEvent(QFocusEvent *event) {
    // Mouse focus turns the ring off and keyboard-like reasons turn it on. Any other reason, such
    // as a popup closing or the window becoming active again, keeps the previous flag.
    switch (event->reason()) {
    case Qt::MouseFocusReason:
        m_focusByKeyboard = false;
        break;
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
    case Qt::ShortcutFocusReason:
    case Qt::OtherFocusReason:
        m_focusByKeyboard = true;
        break;
    default:
        // Back from a menu or another window: the ring shows as it did before.
        break;
    }
    // Repaints so the ring appears or disappears with the focus.
    update();
    QWidget::focusInEvent(event);
}

void StripTileWidget::focusOutEvent(QFocusEvent *event) {
    update();
    QWidget::focusOutEvent(event);
}

void StripTileWidget::keyPressEvent(QKeyEvent *event) {
    // Shift must be the only modifier; other combinations fall through to the base handler.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        showContextMenu(mapToGlobal(faceRect().bottomLeft().toPoint()));
        return;
    }
    QWidget::keyPressEvent(event);
}

void StripTileWidget::setHoveringFace(bool hovering) {
    // Repeated moves within or outside the face call the hook only on a change.
    if (hovering == m_hoveringFace) {
        return;
    }
    m_hoveringFace = hovering;
    hoverChanged();
}

} // namespace moorvane
