/*
 * Places two thin child widgets over a frameless window's left and right edges and keeps them full
 * height, above other children, and visible only while the window can change width.
 * WindowEdgeResizer filters the window's events and calls place on resize, show and state change,
 * and one event-loop turn after a child is added. Each ResizeEdge runs its own drag: a left press
 * first asks the platform to resize from that edge. Only if the platform refuses does the strip
 * record the pointer and frame, then set the width itself on each move until release.
 */
#include "ui/style/WindowEdgeResizer.h"

#include "ui/style/AccessibilityHiding.h"

#include <QEvent>
#include <QMouseEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace moorvane {

namespace {

// The strip along one edge.
class ResizeEdge final : public QWidget {
public:
    ResizeEdge(Qt::Edge edge, QWidget *window)
        : QWidget(window)
        , m_edge(edge) {
        // Any edge other than LeftEdge gets the right-edge name; only these two edges are ever
        // created.
        setObjectName(edge == Qt::LeftEdge ? QStringLiteral("LeftResizeEdge")
                                           : QStringLiteral("RightResizeEdge"));
        setCursor(Qt::SizeHorCursor);
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_NoSystemBackground);
        AccessibilityHiding::hide(this);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override {
        if (event->button() != Qt::LeftButton) {
            // Other buttons propagate to the parent widget.
            event->ignore();
            return;
        }
        QWidget *shown = window();
        // When startSystemResize succeeds the platform runs the drag; no Drag is stored, so
        // mouseMoveEvent does nothing.
        if (QWindow *handle = shown->windowHandle(); handle && handle->startSystemResize(m_edge)) {
            return;
        }
        m_start = Drag{event->globalPosition().toPoint().x(), shown->geometry()};
    }

    void mouseMoveEvent(QMouseEvent *event) override {
        if (!m_start) {
            return;
        }
        QWidget *shown = window();
        // Width follows the pointer's total travel since the press rather than the last step, so
        // rounding never builds up across moves.
        const int moved = event->globalPosition().toPoint().x() - m_start->pointerX;
        // Example: from 600 wide, moving the right edge 50 to the right gives 650, while the same
        // move on the left edge gives 550; both are clamped to the window's minimum and maximum
        // widths.
        const int width =
            std::clamp(m_start->frame.width() + (m_edge == Qt::LeftEdge ? -moved : moved),
                       shown->minimumWidth(), shown->maximumWidth());
        QRect frame = m_start->frame;
        if (m_edge == Qt::LeftEdge) {
            // The right edge stays fixed: for a frame spanning x 100 to 699, a width of 550 puts
            // the left at 699 + 1 − 550 = 150.
            frame.setLeft(frame.right() + 1 - width);
        } else {
            frame.setWidth(width);
        }
        shown->setGeometry(frame);
    }

    // A release of any button ends the drag.
    void mouseReleaseEvent(QMouseEvent *) override { m_start.reset(); }

private:
    struct Drag {
        int pointerX;
        QRect frame;
    };

    Qt::Edge m_edge;
    std::optional<Drag> m_start;
};

} // namespace

WindowEdgeResizer::WindowEdgeResizer(QWidget *window)
    : QObject(window)
    , m_window(window)
    , m_left(new ResizeEdge(Qt::LeftEdge, window))
    , m_right(new ResizeEdge(Qt::RightEdge, window)) {
    window->installEventFilter(this);
    place();
}

void WindowEdgeResizer::place() {
    const QWidget *window = m_window.data();
    if (window == nullptr) {
        return;
    }
    // Strips hide when the minimum and maximum widths are equal, or when the window is maximised
    // or full screen.
    const bool resizable = window->minimumWidth() < window->maximumWidth() &&
                           !window->isMaximized() && !window->isFullScreen();
    const int height = window->height();
    m_left->setGeometry(0, 0, edgeWidth, height);
    // A 600-wide window gets strips over x 0–3 and 596–599.
    m_right->setGeometry(window->width() - edgeWidth, 0, edgeWidth, height);
    for (QWidget *edge : {m_left, m_right}) {
        edge->setVisible(resizable);
        edge->raise();
    }
}

bool WindowEdgeResizer::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::WindowStateChange:
            place();
            break;
        case QEvent::ChildAdded:
            // Content added later would cover the edges: they go back on top once it is in.
            QTimer::singleShot(0, this, &WindowEdgeResizer::place);
            break;
        default:
            break;
        }
    }
    // The window's events are never consumed here.
    return QObject::eventFilter(watched, event);
}

} // namespace moorvane
