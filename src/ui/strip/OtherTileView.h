#pragma once

#include "core/model/DockOtherItem.h"
#include "ui/strip/StripTileWidget.h"
#include "ui/style/AnimatedValue.h"

#include <QPixmap>
#include <functional>

namespace moorvane {

// One tile of the documents side: a folder, a file or a web link. It lifts under the pointer;
// a folder or file that is no longer where the tile says is drawn faded with a warning badge.
// Its context menu sets how the Dock shows a folder, shows the item in the file manager,
// moves and removes it.
class OtherTileView final : public StripTileWidget {
    Q_OBJECT

public:
    struct Actions {
        std::function<void()> onRemove{};
        std::function<void()> onMoveLeft{};
        std::function<void()> onMoveRight{};
        std::function<void(const std::function<void(DockOtherItem &)> &)> onChange{};
        std::function<void(const QString &path)> onShowInFinder{};
    };

    explicit OtherTileView(const DockOtherItem &item, QWidget *parent = nullptr);

    const DockOtherItem &item() const { return m_item; }
    void setItem(const DockOtherItem &item);
    void setActions(const Actions &actions) { m_actions = actions; }

    bool isMissing() const { return m_missing; }
    qreal liftScale() const;
    QString kindName() const;
    QString helpText() const;

    QString accessibleTitle() const override;

protected:
    QMenu *makeContextMenu() override;
    void runRemove() override;
    void hoverChanged() override;
    void notShownChanged() override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // Looks at the file system: whether the item is there and what its icon is.
    void refresh();
    void follow();
    void paintLink(QPainter &painter, const QRectF &icon) const;

    DockOtherItem m_item;
    Actions m_actions;
    bool m_missing = false;
    QPixmap m_icon;
    AnimatedValue m_lift{1.0};
};

} // namespace moorvane
