/*
 * Shows the selected dock's draft as a shelf: application tiles, an add-application tile, a
 * divider, the other tiles and an add-other tile in one DockStripRow inside a scroll area, or an
 * empty state when the draft holds neither kind. DockDraft::changed leads to followDraft(), which
 * calls selectionChanged() when the dock changes and sync() when either item list changes; sync()
 * rebuilds the tiles, lays the row out and sizes the view. A tile drag goes through a
 * StripDragController, whose reordered copy of the items is what the row shows until the drag ends
 * and the new order is written to the draft. m_renderedProfileID, set first on show, lets a change
 * of dock stagger tiles in instead of sliding them.
 */
#include "ui/strip/DockStripView.h"

#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/SwitchActions.h"
#include "platform/FileViewer.h"
#include "ui/access/ScreenOrder.h"
#include "ui/editor/EditorRequests.h"
#include "ui/strip/AddTileButton.h"
#include "ui/strip/AddToDockPanel.h"
#include "ui/strip/DockStripGeometry.h"
#include "ui/strip/DockStripRow.h"
#include "ui/strip/DockSwitchStagger.h"
#include "ui/strip/OtherTileView.h"
#include "ui/strip/ShelfOutline.h"
#include "ui/strip/SideDivider.h"
#include "ui/strip/StripEmptyState.h"
#include "ui/strip/StripOverflowFade.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/StyleEnvironment.h"

#include <QMenu>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <utility>

namespace moorvane {

namespace {

// Rounds to the nearest whole pixel, halves away from zero.
int rounded(qreal points) {
    return static_cast<int>(std::lround(points));
}

} // namespace

DockStripView::DockStripView(DockDraft &draft, const StripServices &services,
                             EditorRequests &requests, QWidget *parent)
    : QWidget(parent)
    , m_draft(draft)
    , m_services(services)
    , m_requests(requests)
    , m_empty(new StripEmptyState(this))
    , m_scroll(new QScrollArea(this))
    , m_row(new DockStripRow)
    , m_addApplication(new AddTileButton(QStringLiteral("Add Application"), m_row))
    , m_divider(new SideDivider(m_row))
    , m_addOther(new AddTileButton(QStringLiteral("Add Folder, File, or Link"), m_row))
    , m_addOtherMenu(new QMenu(this))
    , m_addApplicationStagger(nullptr)
    , m_fade(new StripOverflowFade(this))
    , m_outline(new ShelfOutline(this)) {
    m_scroll->setFrameShape(QFrame::NoFrame);
    // Tab goes from tile to tile; the row itself is no stop.
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Not resizable: the row keeps the width arrange() gives it, and the scroll area scrolls
    // across it.
    m_scroll->setWidgetResizable(false);
    m_scroll->setAutoFillBackground(false);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_scroll->setWidget(m_row);
    // The shelf shows through: the scroll area paints its widget's background unless told.
    m_row->setAutoFillBackground(false);
    // Wheel events over the viewport go through eventFilter() below.
    m_scroll->viewport()->installEventFilter(this);

    // The add-application tile gets its own stagger, whose index sync() sets to the count of
    // application tiles each time.
    m_addApplicationStagger = new DockSwitchStagger(
        m_addApplication, {0, false, m_draft.selectedProfileID(), true, reduceMotion()});
    connect(m_addApplication, &QAbstractButton::clicked, this,
            [this] { m_requests.setWantsAddApp(true); });
    connect(m_addOtherMenu->addAction(QStringLiteral("Add Folder\u2026")), &QAction::triggered,
            this, [this] { addFolder(m_draft, this); });
    connect(m_addOtherMenu->addAction(QStringLiteral("Add File\u2026")), &QAction::triggered, this,
            [this] { addFile(m_draft, this); });
    connect(m_addOtherMenu->addAction(QStringLiteral("Add Link\u2026")), &QAction::triggered, this,
            [this] { m_requests.setWantsAddLink(true); });
    m_addOther->setMenu(m_addOtherMenu);

    connect(m_empty, &StripEmptyState::addApplicationRequested, this,
            [this] { m_requests.setWantsAddApp(true); });
    connect(m_empty, &StripEmptyState::addSpacerRequested, this, [this] { m_draft.addSpacer(); });
    connect(m_empty, &StripEmptyState::addFolderRequested, this,
            [this] { addFolder(m_draft, this); });

    // Only DockDraft::changed drives updates; followDraft() works out what actually changed.
    connect(&m_draft, &DockDraft::changed, this, &DockStripView::followDraft);
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            qOverload<>(&QWidget::update));
    // The followed copies start equal to the draft, so a later changed signal only syncs on a real
    // difference.
    m_followedProfileID = m_draft.selectedProfileID();
    m_followedItems = m_draft.items();
    m_followedOthers = m_draft.others();
    sync();
}

DockStripView::~DockStripView() = default;

void DockStripView::followDraft() {
    // selectionChanged() already syncs through resetDrag(); the list check below may sync once
    // more.
    if (m_followedProfileID != m_draft.selectedProfileID()) {
        m_followedProfileID = m_draft.selectedProfileID();
        selectionChanged();
    }
    // Renaming, recolouring or a change of the library leaves the tiles as they are.
    if (m_followedItems != m_draft.items() || m_followedOthers != m_draft.others()) {
        m_followedItems = m_draft.items();
        m_followedOthers = m_draft.others();
        sync();
    }
}

void DockStripView::addFolder(DockDraft &draft, QWidget *parent) {
    // The panel is not modal, so the draft may be gone when the user confirms: a null target takes
    // nothing.
    const QPointer<DockDraft> target(&draft);
    AddToDockPanel::open(AddToDockPanel::Kind::folders, parent, [target](const QStringList &paths) {
        // One call per chosen folder, in the panel's order.
        for (const QString &path : paths) {
            if (target) {
                target->addFolder(path);
            }
        }
    });
}

void DockStripView::addFile(DockDraft &draft, QWidget *parent) {
    // As addFolder(), for files.
    const QPointer<DockDraft> target(&draft);
    AddToDockPanel::open(AddToDockPanel::Kind::files, parent, [target](const QStringList &paths) {
        for (const QString &path : paths) {
            if (target) {
                target->addFile(path);
            }
        }
    });
}

const QList<DockItem> &DockStripView::displayItems() const {
    // While a drag is under way the controller's reordered list is shown instead of the draft's.
    return m_drag.dragItems() ? *m_drag.dragItems() : m_draft.items();
}

bool DockStripView::isSwitchingDock() const {
    // False until the first show sets the rendered id; true from a change of dock until the queued
    // update in selectionChanged() catches up.
    return m_renderedProfileID && *m_renderedProfileID != m_draft.selectedProfileID();
}

bool DockStripView::isShowingEmptyState() const {
    // isHidden() rather than isVisible(): true as soon as the empty state is set visible, even
    // before the view itself is on screen.
    return !m_empty->isHidden();
}

DockSwitchStagger *DockStripView::staggerOf(QWidget *element) const {
    // The stagger is found through the element's graphics effect; any other effect, or none, gives
    // null.
    return element ? qobject_cast<DockSwitchStagger *>(element->graphicsEffect()) : nullptr;
}

qreal DockStripView::trailingPadding() const {
    return DockStripGeometry::trailingPadding(m_overflows);
}

bool DockStripView::reduceMotion() const {
    return StyleEnvironment::instance().reduceMotion();
}

QSize DockStripView::sizeHint() const {
    // The same height choice as sync(); the width is the row's arranged width plus both side
    // paddings.
    const int content = isShowingEmptyState()
                            ? std::max(StripEmptyState::minimumHeight, m_empty->sizeHint().height())
                            : rounded(DockStripGeometry::rowHeight);
    return {m_row->width() + 2 * sidePadding, content + bottomPadding};
}

void DockStripView::selectionChanged() {
    // A drag belongs to the dock it began in.
    resetDrag();
    // Until the next turn, the strip draws the new dock as a switch: its tiles come in one
    // after another and the row does not slide.
    QTimer::singleShot(0, this, [this] {
        // Only once shown: before the first show, showEvent() sets the id.
        if (m_renderedProfileID) {
            m_renderedProfileID = m_draft.selectedProfileID();
        }
    });
}

void DockStripView::sync() {
    // The empty state shows only when both sides are empty; one other tile is enough for the row.
    const bool empty = m_draft.items().isEmpty() && m_draft.others().isEmpty();
    m_empty->setVisible(empty);
    m_scroll->setVisible(!empty);
    syncTiles();
    const QList<QUuid> now = identity();
    // Ids in order, so additions, removals and reorders count as changes, while edits inside a
    // tile do not.
    const bool changed = now != m_lastIdentity;
    m_lastIdentity = now;
    // Slides only when the tiles changed, motion is allowed and no dock switch is under way.
    layoutRow(changed && !reduceMotion() && !isSwitchingDock());
    // The add-application tile staggers right after the application tiles; e.g. with 3
    // applications its index is 3.
    m_addApplicationStagger->setIndex(static_cast<int>(displayItems().size()));
    m_addApplicationStagger->setProfileID(m_draft.selectedProfileID(), reduceMotion());
    const int height = empty
                           ? std::max(StripEmptyState::minimumHeight, m_empty->sizeHint().height())
                           : rounded(DockStripGeometry::rowHeight);
    // A fixed height, so the view takes exactly the row or the empty state plus the bottom
    // padding.
    setFixedHeight(height + bottomPadding);
    placeShelf();
}

DockTileView::Actions DockStripView::tileActions(const DockItem &item, qsizetype position,
                                                 qsizetype count) {
    DockTileView::Actions actions;
    const QUuid id = item.id;
    actions.onRemove = [this, id] { m_draft.removeItem(id); };
    // Move actions exist only where there is a neighbour; e.g. in 3 tiles, position 2 offers only
    // a move left, to 1.
    if (position >= 1) {
        actions.onMoveLeft = [this, id, position] { m_draft.moveItem(id, position - 1); };
    }
    if (position < count - 1) {
        actions.onMoveRight = [this, id, position] { m_draft.moveItem(id, position + 1); };
    }
    actions.onDragChanged = [this, id](qreal translation) {
        // The item is found by id on each call, because the drag reorders the displayed list and a
        // captured position would go stale.
        for (const DockItem &entry : displayItems()) {
            if (entry.id == id) {
                // A copy: the drag reorders the list the entry lives in.
                const DockItem dragged = entry;
                handleDrag(dragged, translation);
                return;
            }
        }
    };
    actions.onDragEnded = [this] { endDrag(); };
    if (item.kind == DockItem::Kind::application) {
        actions.onToggleOpen = [this, id] {
            m_draft.updateItem(id, [](DockItem &changed) {
                // An unset choice counts as off, so the first toggle sets it on.
                changed.opensWhenUsed = changed.opensWhenUsed ? !*changed.opensWhenUsed : true;
            });
        };
        // Applications only: other kinds get no open toggle and no open target.
        actions.onChooseOpenTarget = [this, id] { applyOpenTarget(id); };
    }
    return actions;
}

void DockStripView::applyOpenTarget(const QUuid &id) {
    if (!m_services.switchActions) {
        return;
    }
    // The tile may be gone, or another dock shown, by the time the user answers: only a tile
    // of the draft with this id takes the answer.
    const QPointer<DockStripView> self(this);
    m_services.switchActions->chooseOpenTarget([this, self,
                                                id](const std::optional<QString> &target) {
        // A cancelled choice comes back empty and changes nothing.
        if (self && target) {
            m_draft.updateItem(id, [&target](DockItem &changed) { changed.openTarget = *target; });
        }
    });
}

void DockStripView::syncTiles() {
    const QList<DockItem> &items = displayItems();
    const QList<DockOtherItem> &others = m_draft.others();
    const bool switching = isSwitchingDock();
    // Stagger effects are made only for a dock switch with motion allowed.
    const bool playEnter = switching && !reduceMotion();
    const QUuid profile = m_draft.selectedProfileID();
    const bool reordering = m_drag.isDragging();

    QHash<QUuid, DockTileView *> appTiles;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const DockItem &item = items[i];
        if (appTiles.contains(item.id)) {
            continue; // one tile per id: the first of twins is drawn
        }
        // take() removes each reused tile from the old map, so what is left there afterwards is
        // exactly the tiles to delete.
        DockTileView *tile = m_appTiles.take(item.id);
        if (tile) {
            tile->setItem(item);
        } else {
            tile = new DockTileView(item, m_services.icons, m_row);
            if (playEnter) {
                // Tiles that come in at once need no effect.
                new DockSwitchStagger(
                    tile, {static_cast<int>(i), playEnter, profile, false, reduceMotion()});
            }
        }
        // Actions are rebuilt on every sync, because they capture the tile's position and the
        // list's length.
        tile->setActions(tileActions(item, i, items.size()));
        tile->setNotShownReason(m_services.notShownReason(item));
        // The dragged item's own tile stays as a placeholder while a floating copy follows the
        // pointer.
        tile->setPlaceholder(m_drag.draggingID() == item.id);
        tile->setReordering(reordering);
        tile->show();
        appTiles.insert(item.id, tile);
    }
    for (DockTileView *gone : std::as_const(m_appTiles)) {
        // Its menu may be what removed it: it goes once the event is over.
        gone->hide();
        gone->deleteLater();
    }
    m_appTiles = appTiles;

    QHash<QUuid, OtherTileView *> otherTiles;
    // Other tiles stagger after the application tiles and the add-application tile; e.g. with 2
    // applications the first other tile has index 3.
    const int firstOther = static_cast<int>(items.size()) + 1;
    for (qsizetype i = 0; i < others.size(); ++i) {
        const DockOtherItem &item = others[i];
        if (otherTiles.contains(item.id)) {
            continue;
        }
        OtherTileView *tile = m_otherTiles.take(item.id);
        if (tile) {
            tile->setItem(item);
        } else {
            tile = new OtherTileView(item, m_row);
            if (playEnter) {
                new DockSwitchStagger(tile, {firstOther + static_cast<int>(i), playEnter, profile,
                                             false, reduceMotion()});
            }
        }
        OtherTileView::Actions actions;
        const QUuid id = item.id;
        actions.onRemove = [this, id] { m_draft.removeOther(id); };
        if (i >= 1) {
            actions.onMoveLeft = [this, id, i] { m_draft.moveOther(id, i - 1); };
        }
        if (i < others.size() - 1) {
            actions.onMoveRight = [this, id, i] { m_draft.moveOther(id, i + 1); };
        }
        // Changes go through the draft by id, so the tile never edits its item itself.
        actions.onChange = [this, id](const std::function<void(DockOtherItem &)> &change) {
            m_draft.updateOther(id, change);
        };
        actions.onShowInFinder = [this](const QString &path) {
            // Without a file viewer the action does nothing.
            if (m_services.fileViewer) {
                m_services.fileViewer->revealFile(path);
            }
        };
        tile->setActions(actions);
        tile->setNotShownReason(m_services.notShownReason(item));
        tile->show();
        otherTiles.insert(item.id, tile);
    }
    for (OtherTileView *gone : std::as_const(m_otherTiles)) {
        gone->hide();
        gone->deleteLater();
    }
    m_otherTiles = otherTiles;

    // Tab follows the row from left to right.
    QWidget *previous = nullptr;
    const auto chain = [&previous](QWidget *next) {
        // setTabOrder() is called only where the chain differs, so a chain already in order is
        // left as it is.
        if (previous && previous->nextInFocusChain() != next) {
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    };
    for (const DockItem &item : items) {
        chain(m_appTiles.value(item.id));
    }
    // The add-application tile follows the applications and the add-other tile ends the chain, as
    // in the row.
    chain(m_addApplication);
    for (const DockOtherItem &item : others) {
        chain(m_otherTiles.value(item.id));
    }
    chain(m_addOther);
}

void DockStripView::layoutRow(bool animated) {
    const QList<DockItem> &items = displayItems();
    QList<DockStripRow::Slot> places;
    places.reserve(items.size() + m_otherTiles.size() + 3);
    QSet<QWidget *> placed;
    for (const DockItem &item : items) {
        DockTileView *tile = m_appTiles.value(item.id);
        // placed skips a tile met twice, so twin ids give one place, as in syncTiles().
        if (tile && !placed.contains(tile)) {
            placed.insert(tile);
            places.append({tile, DockStripGeometry::tileWidth(item), DockStripGeometry::tileHeight,
                           StripTileWidget::outset});
        }
    }
    // The order of places is the row's order from left to right: applications, the add-application
    // tile, the divider, the other tiles, then the add-other tile.
    places.append(
        {m_addApplication, DockStripGeometry::addTileSide, DockStripGeometry::addTileSide, 0});
    places.append({m_divider, DockStripGeometry::sideDividerWidth, SideDivider::slotHeight, 0});
    for (const DockOtherItem &item : m_draft.others()) {
        OtherTileView *tile = m_otherTiles.value(item.id);
        if (tile && !placed.contains(tile)) {
            placed.insert(tile);
            places.append({tile, DockStripGeometry::otherWidth, DockStripGeometry::tileHeight,
                           StripTileWidget::outset});
        }
    }
    places.append({m_addOther, DockStripGeometry::addTileSide, DockStripGeometry::addTileSide, 0});

    // Measured before arranging, because the trailing padding depends on it; the draft's items
    // give the same width as the drag's reordered copy.
    m_overflows =
        DockStripGeometry::overflows(m_draft.items(), m_draft.others().size(), shelfRect().width());
    m_row->arrange(places, trailingPadding(), animated);
    // The add tiles were made before any tile: Tab and screen readers go left to right.
    QList<QWidget *> inOrder;
    inOrder.reserve(places.size());
    for (const DockStripRow::Slot &place : std::as_const(places)) {
        inOrder.append(place.widget);
    }
    ScreenOrder::setReadingOrder(inOrder);
    ScreenOrder::setTabOrder(inOrder);
    // The fade shows only when the row overflows and the row, not the empty state, is on screen.
    m_fade->setVisible(m_overflows && !m_scroll->isHidden());
    if (m_floating) {
        // Keeps the floating tile over the others at the drag's x after each layout.
        m_row->placeOver(m_floating, m_drag.floatingX(), StripTileWidget::outset);
    }
}

QList<QUuid> DockStripView::identity() const {
    QList<QUuid> ids;
    // Applications in displayed order, then the others: the key sync() compares to decide whether
    // to animate.
    for (const DockItem &item : displayItems()) {
        ids.append(item.id);
    }
    for (const DockOtherItem &item : m_draft.others()) {
        ids.append(item.id);
    }
    return ids;
}

void DockStripView::handleDrag(const DockItem &item, qreal translation) {
    // The controller is given the draft's own order, not the displayed one.
    const StripDragController::Change change =
        m_drag.handleDrag(item, translation, m_draft.items());
    // On a drag's first movement every tile enters reordering, the dragged one becomes the
    // placeholder, and a floating copy is made.
    if (change.started) {
        for (DockTileView *tile : std::as_const(m_appTiles)) {
            tile->setReordering(true);
            tile->setPlaceholder(tile->item().id == item.id);
        }
        startFloating(item);
    }
    if (change.reordered) {
        // Stored now, so the next sync() does not count this reorder as a new change.
        m_lastIdentity = identity();
        layoutRow(!reduceMotion() && !isSwitchingDock());
    } else if (m_floating) {
        // Without a reorder only the floating tile moves.
        m_row->placeOver(m_floating, m_drag.floatingX(), StripTileWidget::outset);
    }
}

void DockStripView::startFloating(const DockItem &item) {
    // Any earlier floating tile goes first, so at most one exists.
    delete m_floating;
    m_floating = new DockTileView(item, m_services.icons, m_row);
    m_floating->setNotShownReason(m_services.notShownReason(item));
    m_floating->setReordering(true);
    m_floating->setDragging(true);
    m_floating->show();
    m_row->placeOver(m_floating, m_drag.floatingX(), StripTileWidget::outset);
}

void DockStripView::endDrag() {
    // The draft changes only when the drag produced a new order.
    if (const std::optional<QList<DockItem>> order = m_drag.endDrag()) {
        m_draft.replaceItems(*order);
    }
    // Runs either way, removing the floating tile and syncing again.
    resetDrag();
}

void DockStripView::resetDrag() {
    m_drag.resetDrag();
    // Each tile drops a gesture it may still be tracking, as when the dock changes during a drag.
    for (DockTileView *tile : std::as_const(m_appTiles)) {
        tile->cancelGesture();
    }
    delete m_floating;
    sync();
}

QRectF DockStripView::shelfRect() const {
    // The view less both side paddings and the bottom padding; the top is not inset.
    return QRectF(rect()).adjusted(sidePadding, 0, -sidePadding, -bottomPadding);
}

void DockStripView::placeShelf() {
    const QRect shelf = shelfRect().toRect();
    m_empty->setGeometry(shelf);
    m_scroll->setGeometry(shelf);
    // Clips the scroll area to the shelf's rounded corners, so tiles scrolled to an edge are cut
    // by the curve.
    m_scroll->setMask(
        QRegion(ShapePath::roundedRect(QRectF(QPointF(), shelf.size()), ShelfOutline::cornerRadius)
                    .toFillPolygon()
                    .toPolygon()));
    // The fade covers the shelf's right edge; right() + 1 because QRect::right() is one less than
    // left + width.
    m_fade->setGeometry(shelf.right() + 1 - StripOverflowFade::fadeWidth, shelf.top(),
                        StripOverflowFade::fadeWidth, shelf.height());
    m_outline->setGeometry(shelf);
    // Raised in this order, so the outline draws above the fade and both above the scroll area.
    m_fade->raise();
    m_outline->raise();
}

void DockStripView::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(MoorvaneStyle::shelfFill(StyleEnvironment::instance().colorScheme()));
    // Only the shelf's fill is painted here; child widgets draw the tiles, fade and outline.
    painter.drawPath(ShapePath::roundedRect(shelfRect(), ShelfOutline::cornerRadius));
}

void DockStripView::resizeEvent(QResizeEvent *event) {
    QWidget::resizeEvent(event);
    // A new width can change the overflow and the shelf, so the row is laid out again, without
    // animation.
    placeShelf();
    layoutRow(false);
}

void DockStripView::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    // Set on the first show only, so the tiles there from the start do not play the switch.
    if (!m_renderedProfileID) {
        m_renderedProfileID = m_draft.selectedProfileID();
    }
}

bool DockStripView::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        // The strip holds still under a drag; otherwise any wheel scrolls it sideways.
        if (m_drag.isDragging()) {
            return true;
        }
        const auto *wheel = static_cast<QWheelEvent *>(event);
        // Without pixel deltas the angle delta is turned into points: one notch of 120 units gives
        // 120 / 8 × 2 = 30.
        const QPoint delta =
            wheel->pixelDelta().isNull() ? wheel->angleDelta() / 8 * 2 : wheel->pixelDelta();
        // The larger axis wins, so a plain vertical wheel scrolls the strip sideways.
        const int step = std::abs(delta.x()) > std::abs(delta.y()) ? delta.x() : delta.y();
        QScrollBar *bar = m_scroll->horizontalScrollBar();
        // A wheel turned down gives a negative step, which moves the view toward the end of the
        // row.
        bar->setValue(bar->value() - step);
        // true keeps the scroll area from handling the wheel itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace moorvane
