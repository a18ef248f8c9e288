#pragma once

#include "core/model/DockItem.h"
#include "ui/strip/StripTileWidget.h"
#include "ui/strip/TileEditGestures.h"
#include "ui/style/AnimatedValue.h"

#include <QPixmap>
#include <functional>

namespace moorvane {

class AppIconService;
class TileRemoveButton;

// One tile of the applications side: an application with its own icon, or a spacer. An
// application lifts under the pointer and shows its remove button; one that cannot be found
// on this computer is drawn faded with a warning badge, and one that opens when its dock is
// used carries a small dot. Dragging the face sideways by 6 points or more reorders the
// strip; the tile only reports the drag, the strip keeps the order.
class DockTileView final : public StripTileWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> onRemove{};
        std::function<void()> onMoveLeft{};
        std::function<void()> onMoveRight{};
        // The pointer's horizontal distance from where the drag began, in points.
        std::function<void(qreal)> onDragChanged{};
        std::function<void()> onDragEnded{};
        std::function<void()> onToggleOpen{};
        std::function<void()> onChooseOpenTarget{};
    };

    DockTileView(const DockItem &item, AppIconService *icons, QWidget *parent = nullptr);

    const DockItem &item() const { return m_item; }
    void setItem(const DockItem &item);
    void setActions(const Actions &actions) { m_actions = actions; }

    // The floating copy that follows the pointer during a drag.
    bool isDragging() const { return m_isDragging; }
    void setDragging(bool dragging);
    // The slot of the entry being dragged: drawn invisible.
    bool isPlaceholder() const { return m_isPlaceholder; }
    void setPlaceholder(bool placeholder);
    // Some tile of the strip is being dragged.
    bool isReordering() const { return m_isReordering; }
    void setReordering(bool reordering);

    bool isHovering() const;
    bool showsRemove() const;
    bool isMissing() const { return m_missing; }
    qreal liftScale() const;
    // The scale drawn now, on its way to liftScale().
    qreal drawnScale() const { return m_lift.value(); }
    // Null until the tile is first hovered.
    TileRemoveButton *removeButton() const { return m_remove; }
    TileEditGestures editGestures() const;

    // Forgets a drag in progress: what the pointer does until it is released changes nothing.
    void cancelGesture();

    QString accessibleTitle() const override;
    QString accessibleHint() const override;
    bool isAccessibleHidden() const override { return m_isPlaceholder; }

    static constexpr qreal draggingScale = 1.16;
    static constexpr qreal dragThreshold = 6;

protected:
    QMenu *makeContextMenu() override;
    void runRemove() override;
    void hoverChanged() override;
    void notShownChanged() override;

    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Gesture { none, pending, dragging, cancelled };

    // A move of the pointer during a press; true when it belongs to a drag.
    bool followGesture(const QMouseEvent &event);
    // The press is over; true when it ended a drag.
    bool finishGesture();
    void makeRemoveButton();
    void loadIcon();
    void follow();
    void updateCursor();
    void paintApplication(QPainter &painter) const;
    void paintSpacer(QPainter &painter) const;

    DockItem m_item;
    AppIconService *m_icons;
    Actions m_actions;
    bool m_isDragging = false;
    bool m_isPlaceholder = false;
    bool m_isReordering = false;
    bool m_hoveringRemove = false;
    bool m_allowsChromeMotion = false;
    bool m_missing = false;
    QPixmap m_icon;
    AnimatedValue m_lift{1.0};
    AnimatedValue m_spacerHover{0.0};
    TileRemoveButton *m_remove;
    Gesture m_gesture = Gesture::none;
    QPointF m_pressGlobal;
};

} // namespace moorvane
