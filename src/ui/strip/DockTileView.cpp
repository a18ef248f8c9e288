/*
 * Draws one applications-side tile, an application icon or a spacer bar, and turns a left press on
 * it into a horizontal drag. Each state change (hover, dragging, placeholder, reordering, style)
 * goes through follow(). follow() springs or jumps the lift scale, fades the spacer's hover, makes
 * and shows the remove button, and sets the cursor. Icons come from the icon service and reload
 * when it reports this item's key, when the item changes and when the style changes. A gesture
 * goes from pending to dragging to none through followGesture() and finishGesture(). The remove
 * button is filtered so that a drag begun on it still moves the tile.
 */
#include "ui/strip/DockTileView.h"

#include "ui/icons/AppIconService.h"
#include "ui/strip/TileRemoveButton.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SymbolView.h"

#include <QLineF>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>

namespace moorvane {

namespace {

constexpr qreal dotDiameter = 5;
constexpr qreal spacerBarWidth = 4;
constexpr qreal spacerBarHeight = 36;
constexpr qreal spacerHoverOpacity = 0.34;
constexpr qreal spacerRestOpacity = 0.2;

// Spacers take a face half the width of an application's, 28 points against 56.
qreal faceWidthOf(const DockItem &item) {
    return item.kind == DockItem::Kind::spacer ? 28 : 56;
}

} // namespace

DockTileView::DockTileView(const DockItem &item, AppIconService *icons, QWidget *parent)
    : StripTileWidget(faceWidthOf(item), parent)
    , m_item(item)
    , m_icons(icons)
    , m_remove(nullptr) {
    connect(&m_lift, &AnimatedValue::valueChanged, this, [this] {
        // The missing badge is a child widget and is not scaled by the painter, so it is moved to
        // follow each step of the lift.
        placeMissingBadge(m_lift.value());
        update();
    });
    connect(&m_spacerHover, &AnimatedValue::valueChanged, this, qOverload<>(&QWidget::update));
    if (m_icons) {
        // Icons are read in the background: the tile shows the generic one until its own
        // arrives, and the missing mark once the application is known to be gone.
        connect(m_icons, &AppIconService::iconArrived, this, [this](const QString &key) {
            // Every arriving icon is announced to every tile, so each tile reacts only to its own
            // application's key.
            if (m_item.kind == DockItem::Kind::application &&
                key == AppIconService::itemKey(m_item)) {
                loadIcon();
                update();
            }
        });
    }
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this, [this] {
        loadIcon();
        follow();
    });
    loadIcon();
    follow();
}

void DockTileView::setItem(const DockItem &item) {
    if (item == m_item) {
        return;
    }
    m_item = item;
    loadIcon();
    update();
}

void DockTileView::setDragging(bool dragging) {
    m_isDragging = dragging;
    // While dragged, the tile lets mouse events pass through it to whatever lies under the
    // pointer.
    setAttribute(Qt::WA_TransparentForMouseEvents, dragging);
    follow();
}

void DockTileView::setPlaceholder(bool placeholder) {
    if (placeholder == m_isPlaceholder) {
        return;
    }
    m_isPlaceholder = placeholder;
    if (missingBadge()) {
        // The placeholder paints nothing, but the badge is a separate widget and has to be hidden
        // by hand.
        missingBadge()->setVisible(!placeholder);
    }
    follow();
}

void DockTileView::setReordering(bool reordering) {
    if (reordering == m_isReordering) {
        return;
    }
    m_isReordering = reordering;
    follow();
}

bool DockTileView::isHovering() const {
    return isHoveringFace() || m_hoveringRemove;
}

bool DockTileView::showsRemove() const {
    return isHovering() && !m_isDragging && !m_isReordering;
}

qreal DockTileView::liftScale() const {
    // The checks run in order: reduced motion always gives 1, a drag beats everything else, and
    // during a reorder hover is ignored. Spacers never grow on hover.
    if (StyleEnvironment::instance().reduceMotion()) {
        return 1.0;
    }
    if (m_isDragging) {
        return draggingScale;
    }
    if (m_isReordering) {
        return 1.0;
    }
    if (isHovering() && m_item.kind == DockItem::Kind::application) {
        return hoverScale;
    }
    return 1.0;
}

TileEditGestures DockTileView::editGestures() const {
    TileEditGestures gestures;
    gestures.onRemove = m_actions.onRemove;
    gestures.onMoveLeft = m_actions.onMoveLeft;
    gestures.onMoveRight = m_actions.onMoveRight;
    gestures.onToggleOpen = m_actions.onToggleOpen;
    gestures.onChooseOpenTarget = m_actions.onChooseOpenTarget;
    // An unset opensWhenUsed counts as off.
    gestures.opensWhenUsed = m_item.opensWhenUsed.value_or(false);
    gestures.hasOpenTarget = m_item.openTarget.has_value();
    return gestures;
}

void DockTileView::cancelGesture() {
    // Only a gesture in progress is marked cancelled. followGesture() then ignores further moves,
    // and finishGesture() reports no drag.
    if (m_gesture != Gesture::none) {
        m_gesture = Gesture::cancelled;
    }
}

QString DockTileView::accessibleTitle() const {
    return m_item.title();
}

QString DockTileView::accessibleHint() const {
    return QStringLiteral("Drag to reorder");
}

QMenu *DockTileView::makeContextMenu() {
    return editGestures().makeMenu(this);
}

void DockTileView::runRemove() {
    if (m_actions.onRemove) {
        m_actions.onRemove();
    }
}

void DockTileView::hoverChanged() {
    follow();
}

void DockTileView::notShownChanged() {
    loadIcon();
}

void DockTileView::loadIcon() {
    // Without an icon service, nothing is ever marked missing.
    m_missing = m_icons && !m_icons->isResolvable(m_item);
    if (m_item.kind == DockItem::Kind::application && m_icons) {
        const QSize side(static_cast<int>(iconSide), static_cast<int>(iconSide));
        // Only applications get a pixmap, made at the widget's device pixel ratio so it stays
        // sharp. Spacers are left with an empty pixmap.
        m_icon = m_icons->iconFor(m_item).image.pixmap(side, devicePixelRatioF());
    } else {
        m_icon = QPixmap();
    }
    setMissingBadge(m_missing, QStringLiteral("Application is missing"));
    if (missingBadge()) {
        missingBadge()->setVisible(!m_isPlaceholder);
        placeMissingBadge(m_lift.value());
    }
    // The first matching case wins: the not-shown reason, then the spacer, then the missing
    // application, then the ordinary title.
    setToolTip(isNotShown()                            ? notShownReason()
               : m_item.kind == DockItem::Kind::spacer ? QStringLiteral("Spacer. Drag to reorder.")
               : m_missing                             ? m_item.title() +
                                 QStringLiteral(" \u2014 missing on this Mac. Hover for Remove.")
                           : m_item.title() + QStringLiteral(". Drag to reorder."));
    if (m_remove) {
        m_remove->setTileTitle(m_item.title());
    }
}

void DockTileView::follow() {
    const StyleEnvironment &environment = StyleEnvironment::instance();
    const bool reduceMotion = environment.reduceMotion();
    // During a reorder, the scale jumps instead of springing, so tiles moving aside do not also
    // animate their size.
    m_lift.moveTo(liftScale(), reduceMotion || m_isReordering
                                   ? std::nullopt
                                   : std::optional<Motion>(MoorvaneStyle::defaultSpring()));
    m_spacerHover.moveTo(isHovering() ? 1.0 : 0.0,
                         environment.unlessReduced(MoorvaneStyle::chromeFade()));
    // The placeholder is invisible at once, and the button stays (hidden) under a press that
    // became the drag: hiding it would take the pointer's grab away.
    const bool showRemove = showsRemove() && !m_isPlaceholder;
    if (showRemove && !m_remove) {
        makeRemoveButton();
    }
    if (m_remove) {
        m_remove->setShowing(showRemove, m_allowsChromeMotion && !reduceMotion && !m_isPlaceholder);
        m_remove->setVisible(!m_isDragging);
    }
    updateCursor();
    update();
}

void DockTileView::makeRemoveButton() {
    // Made the first time it shows: a strip of many tiles is built and switched quickly, and
    // most tiles are never hovered.
    m_remove = new TileRemoveButton(this);
    const QRectF face = faceRect();
    // The button is placed so it hangs past the face's top-right corner by `reach` on both axes.
    m_remove->move(static_cast<int>(face.right()) + TileRemoveButton::reach -
                       TileRemoveButton::side,
                   static_cast<int>(face.top()) - TileRemoveButton::reach);
    m_remove->setTileTitle(m_item.title());
    // Filtering the button keeps the tile "hovering" while the pointer is over the part of it
    // outside the face, and lets a press on it start a drag.
    m_remove->installEventFilter(this);
    connect(m_remove, &QAbstractButton::clicked, this, [this] { runRemove(); });
    m_remove->show();
}

void DockTileView::updateCursor() {
    if (m_isDragging || m_isReordering) {
        setCursor(Qt::ClosedHandCursor);
    } else if (isHoveringFace()) {
        setCursor(Qt::OpenHandCursor);
    } else {
        setCursor(Qt::ArrowCursor);
    }
}

void DockTileView::paintEvent(QPaintEvent *) {
    if (m_isPlaceholder) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.save();
    // The lift scale applies to the face only; the focus ring is painted after the restore,
    // unscaled and not dimmed.
    liftFace(painter, m_lift.value());
    if (isNotShown()) {
        painter.setOpacity(missingOpacity);
    }
    if (m_item.kind == DockItem::Kind::spacer) {
        paintSpacer(painter);
    } else {
        paintApplication(painter);
    }
    painter.restore();
    paintFocusRing(painter);
}

void DockTileView::paintApplication(QPainter &painter) const {
    const QRectF icon = iconRect();
    painter.save();
    if (m_missing) {
        painter.setOpacity(missingOpacity);
    }
    // The dimming is undone before the dot is drawn, so a missing application's open dot keeps
    // full strength.
    painter.drawPixmap(icon, m_icon, QRectF(m_icon.rect()));
    painter.restore();
    if (m_item.opensWhenUsed.value_or(false)) {
        // The dot sits 2 points in from the icon's bottom-left corner. For an icon whose left edge
        // is at 10 and bottom at 60, it fills (12, 53) to (17, 58).
        const QRectF dot(icon.left() + 2, icon.bottom() - 2 - dotDiameter, dotDiameter,
                         dotDiameter);
        painter.setPen(Qt::NoPen);
        painter.setBrush(MoorvaneStyle::accent());
        painter.drawEllipse(dot);
    }
}

void DockTileView::paintSpacer(QPainter &painter) const {
    QRectF bar(0, 0, spacerBarWidth, spacerBarHeight);
    bar.moveCenter(faceRect().center());
    // The opacity blends from 0.2 at rest to 0.34 on full hover, so a hover halfway in gives 0.27.
    const qreal opacity =
        spacerRestOpacity + (spacerHoverOpacity - spacerRestOpacity) * m_spacerHover.value();
    const platform::ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    painter.setPen(Qt::NoPen);
    painter.setBrush(MoorvaneStyle::withOpacity(MoorvaneStyle::primary(scheme), opacity));
    painter.drawPath(ShapePath::capsule(bar));
}

void DockTileView::showEvent(QShowEvent *event) {
    StripTileWidget::showEvent(event);
    if (!m_allowsChromeMotion) {
        // The remove button never animates in the tile's first drawing.
        QTimer::singleShot(0, this, [this] { m_allowsChromeMotion = true; });
    }
}

void DockTileView::mousePressEvent(QMouseEvent *event) {
    if (event->button() == Qt::LeftButton && faceRect().contains(event->position())) {
        m_gesture = Gesture::pending;
        // The press is kept in global coordinates, so the distance stays right while the tile
        // itself moves in the row.
        m_pressGlobal = event->globalPosition();
        event->accept();
        return;
    }
    StripTileWidget::mousePressEvent(event);
}

void DockTileView::mouseMoveEvent(QMouseEvent *event) {
    // The base class runs first so that hover tracking is current before the gesture is read.
    StripTileWidget::mouseMoveEvent(event);
    followGesture(*event);
}

bool DockTileView::followGesture(const QMouseEvent &event) {
    if (m_gesture != Gesture::pending && m_gesture != Gesture::dragging) {
        return false;
    }
    if (!(event.buttons() & Qt::LeftButton)) {
        return false;
    }
    const QPointF moved = event.globalPosition() - m_pressGlobal;
    if (m_gesture == Gesture::pending) {
        // The distance is the straight line from the press point. A move of (3, 4) counts as 5
        // points, and a drag starts only once this reaches dragThreshold.
        if (QLineF(QPointF(), moved).length() < dragThreshold) {
            return false;
        }
        m_gesture = Gesture::dragging;
    }
    if (m_actions.onDragChanged) {
        // Only the horizontal move from the press point is passed on; vertical movement is
        // ignored.
        m_actions.onDragChanged(moved.x());
    }
    return true;
}

bool DockTileView::finishGesture() {
    const Gesture gesture = m_gesture;
    // The gesture is reset on every release, drag or not. Only a real drag reports its end.
    m_gesture = Gesture::none;
    if (gesture != Gesture::dragging) {
        return false;
    }
    setCursor(Qt::ArrowCursor);
    if (m_actions.onDragEnded) {
        m_actions.onDragEnded();
    }
    return true;
}

void DockTileView::mouseReleaseEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton) {
        StripTileWidget::mouseReleaseEvent(event);
        return;
    }
    finishGesture();
}

bool DockTileView::eventFilter(QObject *watched, QEvent *event) {
    // Events for any object other than the remove button go to the base class untouched.
    if (!m_remove || watched != m_remove) {
        return StripTileWidget::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::Leave:
        m_hoveringRemove = event->type() == QEvent::Enter;
        follow();
        break;
    // The remove button covers the face's top-right corner: a press there that moves on as a
    // drag is the tile's drag, not a click of the button.
    case QEvent::MouseButtonPress: {
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton) {
            // The press is recorded but not consumed, so the button still goes down and a click
            // without moving still removes.
            m_gesture = Gesture::pending;
            m_pressGlobal = press->globalPosition();
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto *move = static_cast<QMouseEvent *>(event);
        if (m_gesture == Gesture::pending || m_gesture == Gesture::dragging) {
            if (followGesture(*move)) {
                // Once the press has become a drag, the button is released and the move is
                // swallowed, so the release does not click it.
                m_remove->setDown(false);
                return true;
            }
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto *release = static_cast<QMouseEvent *>(event);
        // Swallowing the release that ends a drag keeps the button from firing clicked.
        if (release->button() == Qt::LeftButton && finishGesture()) {
            return true;
        }
        break;
    }
    default:
        break;
    }
    return StripTileWidget::eventFilter(watched, event);
}

} // namespace moorvane
