/*
 * Turns a transparent strip into a drag handle for its window while keeping every visible
 * WindowControlButton in that window clickable. controlsArea collects each button's square, grown
 * by controlMargin, in the strip's coordinates. handles rejects presses inside that area, and the
 * mask that cuts the area out is recomputed on move, resize, show and parent change. A left press
 * asks the platform to move the window; if that is refused, the strip keeps the press offset and
 * places the window under the pointer on each move until release.
 */
#include "ui/style/WindowMoveBar.h"

#include "ui/style/AccessibilityHiding.h"
#include "ui/style/WindowControlButton.h"

#include <QMouseEvent>
#include <QWindow>

namespace moorvane {

WindowMoveBar::WindowMoveBar(QWidget *parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    AccessibilityHiding::hide(this);
}

QRegion WindowMoveBar::controlsArea() const {
    QRegion area;
    const QWidget *shown = window();
    // Searches all of the window's descendants, so buttons outside this strip's own children count
    // too.
    for (const WindowControlButton *button : shown->findChildren<WindowControlButton *>()) {
        if (!button->isVisibleTo(shown)) {
            continue;
        }
        // Mapped through the window, so the button and the strip need not share a parent.
        const QPoint origin = mapFrom(shown, button->mapTo(shown, QPoint(0, 0)));
        // A 20-point button at (3, 5) with the 4-point margin covers (−1, 1) to (26, 28).
        area += QRect(origin, button->size())
                    .adjusted(-controlMargin, -controlMargin, controlMargin, controlMargin);
    }
    return area;
}

bool WindowMoveBar::handles(const QPoint &point) const {
    return rect().contains(point) && !controlsArea().contains(point);
}

void WindowMoveBar::leaveControlsClear() {
    // A mask lets clicks through to whatever lies beneath; without an overlap there is none.
    const QRegion overlap = controlsArea() & rect();
    if (overlap.isEmpty()) {
        clearMask();
    } else {
        setMask(QRegion(rect()) - overlap);
    }
}

bool WindowMoveBar::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::ParentChange:
        leaveControlsClear();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void WindowMoveBar::mousePressEvent(QMouseEvent *event) {
    if (event->button() != Qt::LeftButton || !handles(event->position().toPoint())) {
        event->ignore();
        return;
    }
    event->accept();
    QWidget *shown = window();
    if (QWindow *handle = shown->windowHandle(); handle && handle->startSystemMove()) {
        return;
    }
    // Example: a press at global (500, 300) on a window at (400, 280) keeps (100, 20), and each
    // later move puts the window's corner that far up and left of the pointer.
    m_grab = event->globalPosition().toPoint() - shown->pos();
}

void WindowMoveBar::mouseMoveEvent(QMouseEvent *event) {
    if (!m_grab) {
        event->ignore();
        return;
    }
    window()->move(event->globalPosition().toPoint() - *m_grab);
}

void WindowMoveBar::mouseReleaseEvent(QMouseEvent *event) {
    // Releases that do not end a drag run by the strip go on to the parent.
    if (!m_grab) {
        event->ignore();
        return;
    }
    m_grab.reset();
}

} // namespace moorvane
