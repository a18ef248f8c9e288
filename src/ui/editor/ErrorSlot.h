#pragma once

#include "ui/style/AnimatedValue.h"

#include <QWidget>

class QGraphicsOpacityEffect;

namespace moorvane {

class DockDraft;
class ErrorBar;

// Where the store's last error shows. A new message slides in from 12 points above and fades
// in, and is read out by the screen reader; a dismissed one leaves the same way. Under reduced
// motion it only fades. Empty, it takes no room.
class ErrorSlot final : public QWidget {
    Q_OBJECT

public:
    explicit ErrorSlot(DockDraft &draft, QWidget *parent = nullptr);

    ErrorBar *bar() const { return m_bar; }
    // How far in the bar is: 0 gone, 1 in place.
    qreal presence() const { return m_presence.value(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

    static constexpr qreal enterOffset = -12;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow();
    void place();

    DockDraft &m_draft;
    ErrorBar *m_bar;
    QGraphicsOpacityEffect *m_opacity;
    AnimatedValue m_presence{0};
};

} // namespace moorvane
