#pragma once

#include <QPoint>
#include <QWidget>
#include <optional>

namespace moorvane {

// An invisible strip along the top of a window that draws its own title bar: pressing on it
// and dragging moves the window, as a title bar does. The desktop moves the window
// (QWindow::startSystemMove, on X11 and Wayland alike); where it cannot, the strip follows the
// pointer itself.
//
// Points within 4 points of the window's close, minimise and zoom buttons are not the strip's:
// clicks there reach the buttons. It is no element for screen readers, and takes no focus.
class WindowMoveBar final : public QWidget {
    Q_OBJECT

public:
    explicit WindowMoveBar(QWidget *parent = nullptr);

    // True where the strip answers a click, in its own coordinates.
    bool handles(const QPoint &point) const;
    // True while the strip moves the window itself.
    bool isMovingWindow() const { return m_grab.has_value(); }

    static constexpr int controlMargin = 4;

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    // The window controls' squares, grown by the margin, in this strip's coordinates.
    QRegion controlsArea() const;
    void leaveControlsClear();

    // Where the pointer held the window, from its top-left corner, while the strip moves it.
    std::optional<QPoint> m_grab;
};

} // namespace moorvane
