#include "dock/DockWindow.h"

#include "core/model/DockItem.h"
#include "dock/DockTileView.h"
#include "platform/Workspace.h"
#include "ui/icons/AppIconService.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SymbolIcon.h"

#include <QEnterEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QStyle>
#include <QUuid>
#include <cmath>
#include <numbers>
#include <utility>

namespace moorvane::standin {

namespace {

// How far the pointer's magnification reaches, in resting tiles either side.
constexpr qreal magnificationReach = 2.5;
// What stays on screen of a hidden Dock, for the pointer to find.
constexpr int hiddenStrip = 4;
// Delay after the pointer leaves before an autohiding Dock hides; entering again within it stops
// the hide.
constexpr int hideDelayMs = 600;

QColor panelColor(platform::ColorScheme scheme) {
    return scheme == platform::ColorScheme::dark ? QColor(0x2C, 0x2C, 0x30)
                                                 : QColor(0xE9, 0xE9, 0xED);
}

QColor panelBorder(platform::ColorScheme scheme) {
    return scheme == platform::ColorScheme::dark ? QColor(0x55, 0x55, 0x5B)
                                                 : QColor(0xBE, 0xBE, 0xC4);
}

QColor captionColor(platform::ColorScheme scheme) {
    return scheme == platform::ColorScheme::dark ? QColor(0xF2, 0xF2, 0xF7)
                                                 : QColor(0x1C, 0x1C, 0x1E);
}

} // namespace

// Order matters: tiles must exist before the divider index is taken and before placeOnScreen
// measures them, and m_revealed is set before placeOnScreen, so the first layout already masks a
// hidden Dock down to its strip.
DockWindow::DockWindow(const StandInLayout &layout, AppIconService &icons,
                       platform::Workspace &workspace, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowDoesNotAcceptFocus)
    , m_layout(layout)
    , m_workspace(workspace)
    , m_tileSide(layout.appearance.tileSize) {
    setWindowTitle(QStringLiteral("Dock"));
    setAccessibleName(QStringLiteral("Dock"));
    // Marks the window as a dock window type on X11.
    setAttribute(Qt::WA_X11NetWmWindowTypeDock);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setMouseTracking(true);

    addTiles(m_layout.applications, icons);
    if (!m_layout.others.isEmpty()) {
        // The divider goes before the first other item, so its index is the number of application
        // tiles; without other items no index is set here, and no divider is laid out or drawn
        // while it is negative.
        m_dividerIndex = m_tiles.size();
    }
    addTiles(m_layout.others, icons);

    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(hideDelayMs);
    // Hiding goes through reveal(false), which lays the Dock out again as its thin strip.
    connect(&m_hideTimer, &QTimer::timeout, this, [this] { reveal(false); });
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            &DockWindow::applyScheme);
    applyScheme();
    m_revealed = !m_layout.appearance.autohide;
    placeOnScreen();
}

void DockWindow::addTiles(const QList<StandInTile> &tiles, AppIconService &icons) {
    for (const StandInTile &tile : tiles) {
        QIcon icon;
        // Each tile gets an item with a fresh id, but only application tiles use it, for the icon
        // lookup and the arrival key.
        const DockItem item = DockItem::application(QUuid::createUuid(), tile.bundleIdentifier,
                                                    tile.path, tile.label);
        switch (tile.kind) {
        case StandInTile::Kind::application:
            icon = icons.iconFor(item).image;
            break;
        case StandInTile::Kind::folder:
            icon = style()->standardIcon(QStyle::SP_DirIcon);
            break;
        case StandInTile::Kind::file:
            icon = style()->standardIcon(QStyle::SP_FileIcon);
            break;
        case StandInTile::Kind::link:
            icon = SymbolIcon::icon(Symbol::globe);
            break;
        case StandInTile::Kind::spacer:
        case StandInTile::Kind::smallSpacer:
        case StandInTile::Kind::flexibleSpacer:
            break;
        }
        auto *view = new DockTileView(tile, icon, this);
        view->setBaseSide(m_tileSide);
        view->setIconSide(m_tileSide);
        view->installEventFilter(this);
        // Clicks go to open(), which ignores everything but application tiles that have a path.
        connect(view, &QAbstractButton::clicked, this, [this, view] { open(view->tile()); });
        // The view is the connection's context, so the connection ends when the view is destroyed;
        // the item and its key are captured by value.
        if (tile.kind == StandInTile::Kind::application) {
            // The generic icon shows until the application's own has been read.
            connect(
                &icons, &AppIconService::iconArrived, view,
                [&icons, view, item, key = AppIconService::itemKey(item)](const QString &arrived) {
                    // Every application tile's lambda sees every arrival; only the tile whose key
                    // matches reloads its icon.
                    if (arrived == key) {
                        view->setIcon(icons.iconFor(item).image);
                    }
                });
        }
        m_tiles.append(view);
    }
}

void DockWindow::open(const StandInTile &tile) {
    // Only applications open, and only when their path was resolved.
    if (tile.kind != StandInTile::Kind::application || !tile.path) {
        return;
    }
    // A running instance found by bundle identifier is brought forward instead of starting
    // another; failing that, or with no identifier, the application is opened from its path.
    if (tile.bundleIdentifier && m_workspace.activateRunningInstance(*tile.bundleIdentifier)) {
        return;
    }
    m_workspace.openApplication(*tile.path);
}

bool DockWindow::isHorizontal() const {
    // Only the bottom edge is horizontal; left and right both lay tiles out vertically.
    return m_layout.appearance.position == DockAppearance::Position::bottom;
}

qreal DockWindow::margin() const {
    // At least 4 points; a 48 tile gives 4.8.
    return qMax<qreal>(4, m_tileSide * 0.1);
}

QSizeF DockWindow::tileBox(qreal iconSide) const {
    const QSizeF box = DockTileView::boxFor(iconSide, m_tileSide);
    // Along the edge and across it.
    return isHorizontal() ? box : box.transposed();
}

qreal DockWindow::panelThickness() const {
    // The panel's depth at the resting size, without magnification.
    return tileBox(m_tileSide).height() + 2 * margin();
}

qreal DockWindow::thickness() const {
    const DockAppearance &appearance = m_layout.appearance;
    // Deep enough for the largest magnified tile and never less than the panel, so a large size
    // below the tile side does not make the window shallower.
    const qreal largest =
        appearance.magnification ? qMax(appearance.largeSize, m_tileSide) : m_tileSide;
    return qMax(panelThickness(), tileBox(largest).height() + 2 * margin());
}

qreal DockWindow::restingLength(const DockTileView *tile) const {
    const qreal full = tileBox(m_tileSide).width();
    // Small spacers rest at half a tile's length and other spacers at a full one; lengthsFor then
    // gives flexible spacers more.
    return tile->tile().kind == StandInTile::Kind::smallSpacer ? full / 2 : full;
}

QRectF DockWindow::toWindow(const AxisRect &rect) const {
    // Across counts from the screen edge, so the bottom flips y, the right flips x and the left
    // needs no flip. For the bottom with thickness 80, across 0 and acrossLength 60 give y 20, on
    // the window's lower edge.
    const qreal across = thickness();
    switch (m_layout.appearance.position) {
    case DockAppearance::Position::bottom:
        return {rect.along, across - rect.across - rect.acrossLength, rect.alongLength,
                rect.acrossLength};
    case DockAppearance::Position::left:
        return {rect.across, rect.along, rect.acrossLength, rect.alongLength};
    case DockAppearance::Position::right:
        break;
    }
    return {across - rect.across - rect.acrossLength, rect.along, rect.acrossLength,
            rect.alongLength};
}

void DockWindow::placeOnScreen() {
    QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen a fixed 1280 by 800 area is used.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 800);
    // A Dock too long for its edge gets smaller tiles until it fits, as on a Mac.
    const qreal edgeLength = isHorizontal() ? area.width() : area.height();
    // Starts from the configured tile size and steps down one point at a time until the resting
    // run fits the edge or the minimum is reached. Flexible spacers never push the run past the
    // edge, because they only take room that is left over.
    m_tileSide = m_layout.appearance.tileSize;
    while (m_tileSide > DockAppearance::minimumSize &&
           runOf(lengthsFor(QList<qreal>(m_tiles.size(), m_tileSide), edgeLength)) > edgeLength) {
        m_tileSide -= 1;
    }
    for (DockTileView *tile : std::as_const(m_tiles)) {
        // Only the base side goes to the tiles here; relayout sets their icon sides.
        tile->setBaseSide(m_tileSide);
    }
    // Rounded up so the window never clips the deepest magnified tile.
    const int across = qCeil(thickness());
    switch (m_layout.appearance.position) {
    case DockAppearance::Position::bottom:
        // bottom() is the last pixel row, hence the + 1: on an 800-high screen with across 80 the
        // window starts at y 720.
        setGeometry(area.left(), area.bottom() - across + 1, area.width(), across);
        break;
    case DockAppearance::Position::left:
        setGeometry(area.left(), area.top(), across, area.height());
        break;
    case DockAppearance::Position::right:
        setGeometry(area.right() - across + 1, area.top(), across, area.height());
        break;
    }
    relayout();
}

QList<qreal> DockWindow::lengthsFor(const QList<qreal> &sides, qreal windowLength) const {
    QList<qreal> lengths;
    // Starts with the margins and divider, so the room left for flexible spacers is measured
    // against the whole run.
    qreal run = fixedRun();
    qsizetype flexibleCount = 0;
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        const StandInTile &tile = m_tiles[i]->tile();
        // Spacers never magnify: they keep their resting length whatever side they are given.
        lengths.append(tile.isSpacer() ? restingLength(m_tiles[i]) : tileBox(sides[i]).width());
        run += lengths.constLast();
        flexibleCount += tile.kind == StandInTile::Kind::flexibleSpacer ? 1 : 0;
    }
    // Flexible spacers take whatever the edge has left, as the Dock stretches to the edge.
    if (flexibleCount > 0) {
        // For example, an edge of 1280, a run of 1000 and two flexible spacers give each spacer
        // 140 more; a run already past the edge gives them nothing.
        const qreal extra = qMax<qreal>(0, windowLength - run) / qreal(flexibleCount);
        for (qsizetype i = 0; i < m_tiles.size(); ++i) {
            if (m_tiles[i]->tile().kind == StandInTile::Kind::flexibleSpacer) {
                lengths[i] += extra;
            }
        }
    }
    return lengths;
}

qreal DockWindow::fixedRun() const {
    // The divider's room counts only when there is a divider.
    return 2 * margin() + (m_dividerIndex >= 0 ? dividerLength() : 0);
}

qreal DockWindow::dividerLength() const {
    // A 1-point line with the tile padding on either side.
    return 2 * DockTileView::padding(m_tileSide) + 1;
}

qreal DockWindow::runOf(const QList<qreal> &lengths) const {
    qreal run = fixedRun();
    for (const qreal length : lengths) {
        run += length;
    }
    return run;
}

QList<qreal> DockWindow::magnifiedSides(qreal windowLength) const {
    const qreal base = m_tileSide;
    const qreal large = m_layout.appearance.magnification ? m_layout.appearance.largeSize : base;
    QList<qreal> sides(m_tiles.size(), base);
    // All tiles rest at base when the pointer is away, the Dock is hidden, or the large size is
    // not above the base.
    if (!m_pointerAlong || !m_revealed || large <= base) {
        return sides;
    }
    // How far each tile is from the pointer is measured where the tiles rest, so that the
    // tiles do not run from the pointer as they grow.
    const QList<qreal> resting = lengthsFor(sides, windowLength);
    // Start of the first tile, with the resting strip centred the same way relayout centres it.
    qreal along = (windowLength - runOf(resting)) / 2 + margin();
    // 2.5 resting tile widths; a 59.52-wide box gives 148.8.
    const qreal reach = magnificationReach * tileBox(base).width();
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        if (i == m_dividerIndex) {
            along += dividerLength();
        }
        const qreal distance = std::abs(*m_pointerAlong - (along + resting[i] / 2));
        if (!m_tiles[i]->tile().isSpacer() && distance < reach) {
            // Raised-cosine falloff: large at distance 0, halfway at half the reach, base at the
            // reach, so sizes change smoothly. With base 48, large 72 and half the reach, the side
            // is 48 + 24 × 0.5 = 60.
            sides[i] =
                base + (large - base) * (std::cos(std::numbers::pi * distance / reach) + 1) / 2;
        }
        along += resting[i];
    }
    return sides;
}

void DockWindow::relayout() {
    const qreal windowLength = isHorizontal() ? width() : height();
    const QList<qreal> sides = magnifiedSides(windowLength);
    // Lengths come from the magnified sides, so growing tiles lengthen the run and the centred
    // start moves outward at both ends.
    const QList<qreal> lengths = lengthsFor(sides, windowLength);
    const qreal run = runOf(lengths);
    // A strip longer than its edge, magnified, runs off both ends of it, as on a Mac.
    const qreal start = (windowLength - run) / 2;

    // The panel keeps its resting depth; magnified tiles rise above it, away from the edge.
    m_panel = toWindow(AxisRect{start, 0, run, panelThickness()});
    // The mask starts as the panel and then grows by each tile's drawing.
    QRegion mask(m_panel.toAlignedRect());
    qreal along = start + margin();
    for (qsizetype i = 0; i < m_tiles.size(); ++i) {
        if (i == m_dividerIndex) {
            // The 1-point line is centred in the divider's room and inset by the margin at both
            // ends.
            m_divider = toWindow(AxisRect{along + dividerLength() / 2 - 0.5, margin(), 1,
                                          panelThickness() - 2 * margin()});
            along += dividerLength();
        }
        const QRect rect =
            toWindow(AxisRect{along, margin(), lengths[i], tileBox(sides[i]).height()})
                .toAlignedRect();
        DockTileView *tile = m_tiles[i];
        tile->setIconSide(sides[i]);
        tile->setGeometry(rect);
        // While the Dock is hidden, tiles are hidden rather than removed.
        tile->setVisible(m_revealed);
        // Beyond the strip only the tile's own drawing shows: the window cannot be
        // see-through without a compositor.
        mask += tile->shape().translated(rect.topLeft());
        along += lengths[i];
    }
    // A hidden Dock replaces the whole mask with a strip 4 deep at the edge, as long as the run,
    // for the pointer to enter.
    if (!m_revealed) {
        mask = QRegion(toWindow(AxisRect{start, 0, run, hiddenStrip}).toAlignedRect());
    }
    setMask(mask);
    update();
}

void DockWindow::pointerMoved(const QPointF &windowPosition) {
    m_pointerAlong = isHorizontal() ? windowPosition.x() : windowPosition.y();
    relayout();
}

void DockWindow::reveal(bool revealed) {
    // Skips the layout when nothing changes, as on a repeated enter.
    if (m_revealed == revealed) {
        return;
    }
    m_revealed = revealed;
    relayout();
}

void DockWindow::applyScheme() {
    const platform::ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    QPalette colours = palette();
    colours.setColor(QPalette::Window, panelColor(scheme));
    colours.setColor(QPalette::WindowText, captionColor(scheme));
    setPalette(colours);
    update();
}

bool DockWindow::eventFilter(QObject *watched, QEvent *event) {
    // Moves over a tile arrive at the tile, not the window, so they are mapped into window
    // coordinates here; the event is not consumed and still reaches the tile.
    if (event->type() == QEvent::MouseMove) {
        if (auto *tile = qobject_cast<DockTileView *>(watched)) {
            const auto *move = static_cast<QMouseEvent *>(event);
            pointerMoved(tile->mapTo(this, move->position()));
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DockWindow::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    const platform::ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    if (!m_revealed) {
        // Hidden: the whole window is filled, but the mask lets only the strip show.
        painter.fillRect(rect(), panelBorder(scheme));
        return;
    }
    // Beside the strip the mask lets through only the magnified tiles' own pixels; the soft
    // edges of their icons blend into this.
    painter.fillRect(rect(), scheme == platform::ColorScheme::dark ? QColor(0x1C, 0x1C, 0x1E)
                                                                   : QColor(0xF5, 0xF5, 0xF7));
    painter.setRenderHint(QPainter::Antialiasing);
    // The corner radius scales with the tile side; 48 gives 10.56.
    const qreal radius = m_tileSide * 0.22;
    painter.setPen(QPen(panelBorder(scheme), 1));
    painter.setBrush(panelColor(scheme));
    // Inset half a point so the 1-point border falls on whole pixels inside the panel.
    painter.drawRoundedRect(m_panel.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
    if (m_dividerIndex >= 0) {
        painter.fillRect(m_divider, panelBorder(scheme));
    }
}

void DockWindow::mouseMoveEvent(QMouseEvent *event) {
    pointerMoved(event->position());
}

void DockWindow::enterEvent(QEnterEvent *event) {
    // Stops a pending hide before revealing, so the Dock does not vanish under the pointer.
    m_hideTimer.stop();
    reveal(true);
    pointerMoved(event->position());
}

void DockWindow::leaveEvent(QEvent *) {
    // Without a pointer position relayout returns every tile to rest; a Dock that does not
    // autohide stays revealed.
    m_pointerAlong.reset();
    if (m_layout.appearance.autohide) {
        m_hideTimer.start();
    }
    relayout();
}

void DockWindow::resizeEvent(QResizeEvent *) {
    // The window's length along the edge drives the centring and the flexible spacers, so any size
    // change needs a new layout.
    relayout();
}

} // namespace moorvane::standin
