#pragma once

#include "ui/style/PressableButton.h"

#include <QMenu>
#include <QPointer>

namespace moorvane {

// A tile-sized button with a plus on a faint rounded square: it adds an application, or,
// with a menu, offers what may be added to the documents side.
class AddTileButton final : public PressableButton {
    Q_OBJECT

public:
    // `label` is both its help text and what screen readers call it.
    explicit AddTileButton(const QString &label, QWidget *parent = nullptr);

    // A menu that opens below the button when it is clicked, instead of its own action.
    void setMenu(QMenu *menu);
    QMenu *menu() const { return m_menu; }

    QSize sizeHint() const override { return {side, side}; }

    static constexpr int side = 52;
    static constexpr qreal cornerRadius = 14;
    static constexpr qreal symbolPoints = 16;
    static constexpr qreal fillOpacity = 0.08;

protected:
    void paintLabel(QPainter &painter, const QRectF &rect) override;

private:
    QPointer<QMenu> m_menu;
};

} // namespace moorvane
