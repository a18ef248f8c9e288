#pragma once

#include "core/model/DockItem.h"
#include "core/model/DockOtherItem.h"
#include "ui/strip/DockTileView.h"
#include "ui/strip/StripDragController.h"
#include "ui/strip/StripServices.h"

#include <QHash>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <optional>

class QMenu;
class QScrollArea;

namespace moorvane {

class EditorRequests;

class AddTileButton;
class DockDraft;
class DockStripRow;
class DockSwitchStagger;
class OtherTileView;
class ShelfOutline;
class SideDivider;
class StripEmptyState;
class StripOverflowFade;

// The editable picture of the dock being edited, drawn as a rounded shelf like the Dock: the
// applications and spacers, a tile that adds an application, the divider, the folders, files
// and links, and a tile that adds one of those. Dragging an application or spacer sideways
// reorders the applications side; the order stays here while the pointer moves and reaches the
// store once, when the drag ends. When the editor switches docks, the new dock's tiles come in
// one after another. A dock without tiles shows the ways to start it instead.
//
// It changes the library only through the store's editing operations on the draft.
class DockStripView final : public QWidget {
    Q_OBJECT

public:
    // The add sheets open through the window's requests. `services` must outlive the strip.
    DockStripView(DockDraft &draft, const StripServices &services, EditorRequests &requests,
                  QWidget *parent = nullptr);
    DockStripView(DockDraft &draft, StripServices &&services, EditorRequests &requests,
                  QWidget *parent = nullptr) = delete;
    ~DockStripView() override;

    // Let the user pick folders, or files, for the documents side of the store's draft, in a
    // panel beside `parent` that does not block it.
    static void addFolder(DockDraft &draft, QWidget *parent);
    static void addFile(DockDraft &draft, QWidget *parent);

    // The applications side as drawn: the drag's working order during a drag.
    const QList<DockItem> &displayItems() const;
    bool isSwitchingDock() const;
    bool isShowingEmptyState() const;
    bool overflows() const { return m_overflows; }
    const StripDragController &drag() const { return m_drag; }
    const std::optional<QUuid> &renderedProfileID() const { return m_renderedProfileID; }

    // The pieces, for whoever places the strip and for tests.
    DockTileView *tileFor(const QUuid &id) const { return m_appTiles.value(id); }
    OtherTileView *otherTileFor(const QUuid &id) const { return m_otherTiles.value(id); }
    DockTileView *floatingTile() const { return m_floating; }
    AddTileButton *addApplicationTile() const { return m_addApplication; }
    AddTileButton *addOtherTile() const { return m_addOther; }
    StripEmptyState *emptyState() const { return m_empty; }
    StripOverflowFade *overflowFade() const { return m_fade; }
    QScrollArea *scrollArea() const { return m_scroll; }
    DockStripRow *row() const { return m_row; }
    DockSwitchStagger *staggerOf(QWidget *element) const;

    // The row's right padding now.
    qreal trailingPadding() const;

    QSize sizeHint() const override;

    static constexpr int sidePadding = 12;
    static constexpr int bottomPadding = 12;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Follows the draft's one signal to what it changed: the dock shown, or its tiles.
    void followDraft();
    void selectionChanged();
    void sync();
    void syncTiles();
    void layoutRow(bool animated);
    void placeShelf();
    DockTileView::Actions tileActions(const DockItem &item, qsizetype position, qsizetype count);
    void handleDrag(const DockItem &item, qreal translation);
    void endDrag();
    void resetDrag();
    void startFloating(const DockItem &item);
    void applyOpenTarget(const QUuid &id);
    QList<QUuid> identity() const;
    QRectF shelfRect() const;
    bool reduceMotion() const;

    DockDraft &m_draft;
    const StripServices &m_services;
    EditorRequests &m_requests;
    StripDragController m_drag;
    std::optional<QUuid> m_renderedProfileID;
    // The draft as last followed.
    QUuid m_followedProfileID;
    QList<DockItem> m_followedItems;
    QList<DockOtherItem> m_followedOthers;
    bool m_overflows = false;
    QList<QUuid> m_lastIdentity;

    StripEmptyState *m_empty;
    QScrollArea *m_scroll;
    DockStripRow *m_row;
    AddTileButton *m_addApplication;
    SideDivider *m_divider;
    AddTileButton *m_addOther;
    QMenu *m_addOtherMenu;
    DockSwitchStagger *m_addApplicationStagger;
    StripOverflowFade *m_fade;
    ShelfOutline *m_outline;
    QHash<QUuid, DockTileView *> m_appTiles;
    QHash<QUuid, OtherTileView *> m_otherTiles;
    QPointer<DockTileView> m_floating;
};

} // namespace moorvane
