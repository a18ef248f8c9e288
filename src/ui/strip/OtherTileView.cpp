/*
 * Draws a documents-side tile and keeps it in step with the file system and the style. refresh
 * reads whether the item is missing and what its icon is, then sets the badge and tooltip; it runs
 * on construction, on a changed item, on a style change, and on showing when the missing state has
 * flipped. follow moves m_lift toward liftScale, and each step of m_lift moves the badge and
 * repaints. The context menu is an OtherTileMenu filled with this tile's item and actions.
 */
#include "ui/strip/OtherTileView.h"

#include "ui/strip/FileSystemIcon.h"
#include "ui/strip/OtherTileMenu.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SymbolIcon.h"

#include <QLinearGradient>
#include <QMenu>
#include <QPainter>

namespace moorvane {

namespace {

constexpr qreal linkInset = 3;
constexpr qreal linkCornerRadius = 11;
constexpr qreal globePoints = 24;

} // namespace

OtherTileView::OtherTileView(const DockOtherItem &item, QWidget *parent)
    : StripTileWidget(56, parent)
    , m_item(item) {
    // The badge follows the face at every step of the lift, not just at its end.
    connect(&m_lift, &AnimatedValue::valueChanged, this, [this] {
        placeMissingBadge(m_lift.value());
        update();
    });
    // A new icon theme can change the icon fileIcon picks, and a change to reduced motion changes
    // the lift target, so both are redone.
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this, [this] {
        refresh();
        follow();
    });
    refresh();
}

void OtherTileView::setItem(const DockOtherItem &item) {
    // An equal item skips the file system reads in refresh.
    if (item == m_item) {
        return;
    }
    m_item = item;
    refresh();
}

qreal OtherTileView::liftScale() const {
    // With reduced motion the tile stays at 1.0 even under the pointer.
    return isHoveringFace() && !StyleEnvironment::instance().reduceMotion() ? hoverScale : 1.0;
}

QString OtherTileView::kindName() const {
    switch (m_item.kind) {
    case DockOtherItem::Kind::folder:
        return QStringLiteral("Folder");
    case DockOtherItem::Kind::file:
        return QStringLiteral("File");
    case DockOtherItem::Kind::link:
        return QStringLiteral("Link");
    }
    // Reached only with a value outside the three kinds; the name is then empty.
    return {};
}

QString OtherTileView::helpText() const {
    // The reason the item is not shown comes before the missing notice.
    if (isNotShown()) {
        return notShownReason();
    }
    if (m_missing) {
        return m_item.title() +
               QStringLiteral(" \u2014 missing on this Mac. Right-click to remove.");
    }
    // A link shows its url, a folder or file its path; with neither set the second line is empty.
    const std::optional<QString> &where =
        m_item.kind == DockOtherItem::Kind::link ? m_item.url : m_item.path;
    return m_item.title() + QLatin1Char('\n') + where.value_or(QString());
}

QString OtherTileView::accessibleTitle() const {
    return kindName() + QStringLiteral(", ") + m_item.title();
}

QMenu *OtherTileView::makeContextMenu() {
    // A local is enough: makeMenu copies each callback it needs into the menu's connections.
    OtherTileMenu menu;
    menu.item = m_item;
    menu.onRemove = m_actions.onRemove;
    menu.onMoveLeft = m_actions.onMoveLeft;
    menu.onMoveRight = m_actions.onMoveRight;
    menu.onChange = m_actions.onChange;
    menu.onShowInFinder = m_actions.onShowInFinder;
    return menu.makeMenu(this);
}

void OtherTileView::runRemove() {
    // Without a handler removing does nothing.
    if (m_actions.onRemove) {
        m_actions.onRemove();
    }
}

void OtherTileView::hoverChanged() {
    follow();
}

// helpText starts with the not-shown reason, so the tooltip must be rebuilt.
void OtherTileView::notShownChanged() {
    setToolTip(helpText());
}

void OtherTileView::refresh() {
    m_missing = FileSystemIcon::isMissing(m_item);
    if (m_item.kind != DockOtherItem::Kind::link) {
        // The pixmap is asked for at the tile's device pixel ratio, so a 2x screen gets a sharp 2x
        // image.
        const QSize side(static_cast<int>(iconSide), static_cast<int>(iconSide));
        m_icon = FileSystemIcon::fileIcon(m_item, m_item.kind == DockOtherItem::Kind::folder)
                     .pixmap(side, devicePixelRatioF());
    } else {
        // A link keeps no pixmap: paintLink draws it each time.
        m_icon = QPixmap();
    }
    setMissingBadge(m_missing, QStringLiteral("Item is missing"));
    // The badge is placed at the current lift so it matches a face caught mid-animation.
    placeMissingBadge(m_lift.value());
    setToolTip(helpText());
    update();
}

void OtherTileView::follow() {
    // Retargets m_lift from wherever it is now, so leaving the tile halfway through a lift turns
    // it back.
    m_lift.moveTo(liftScale(),
                  StyleEnvironment::instance().unlessReduced(MoorvaneStyle::defaultSpring()));
    update();
}

void OtherTileView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Saving here keeps the lift and the fading off the focus ring drawn after restore.
    painter.save();
    liftFace(painter, m_lift.value());
    if (m_missing || isNotShown()) {
        painter.setOpacity(missingOpacity);
    }
    if (m_item.kind == DockOtherItem::Kind::link) {
        paintLink(painter, iconRect());
    } else {
        // The source is the whole pixmap, so one made at a higher pixel ratio is scaled into the
        // icon rectangle.
        painter.drawPixmap(iconRect(), m_icon, QRectF(m_icon.rect()));
    }
    painter.restore();
    paintFocusRing(painter);
}

void OtherTileView::paintLink(QPainter &painter, const QRectF &icon) const {
    // The plate sits 3 points inside the icon rectangle on every side.
    const QRectF plate = icon.adjusted(linkInset, linkInset, -linkInset, -linkInset);
    const QColor accent = MoorvaneStyle::accent();
    // The platform's gradient of a colour: a little lighter at the top, the colour below.
    QLinearGradient gradient(plate.topLeft(), plate.bottomLeft());
    // lighter(118) gives the top an 18% lighter shade.
    gradient.setColorAt(0, accent.lighter(118));
    gradient.setColorAt(1, accent);
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawPath(ShapePath::roundedRect(plate, linkCornerRadius));
    // The globe is a square sized for a 24-point symbol, centred on the plate.
    const qreal side = SymbolIcon::sideFor(globePoints);
    QRectF globe(0, 0, side, side);
    globe.moveCenter(plate.center());
    SymbolStyle style;
    style.color = ThemedColor::white();
    style.weight = QFont::Medium;
    SymbolIcon::paint(painter, globe, Symbol::globe, style);
}

void OtherTileView::showEvent(QShowEvent *event) {
    StripTileWidget::showEvent(event);
    // What is at the path may have changed while the tile was away.
    if (FileSystemIcon::isMissing(m_item) != m_missing) {
        refresh();
    }
}

} // namespace moorvane
