#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace moorvane {

// Lets a window without the desktop's frame be resized from its left and right edges: a strip
// a few points wide along each, above the content, with the sideways resize pointer. The
// desktop resizes the window (QWindow::startSystemResize); where it cannot, the strip follows
// the pointer itself, within the window's minimum and maximum widths. A window whose width
// cannot change, or that fills the screen, has no strips.
class WindowEdgeResizer final : public QObject {
    Q_OBJECT

public:
    // Belongs to `window`.
    explicit WindowEdgeResizer(QWidget *window);

    QWidget *leftEdge() const { return m_left; }
    QWidget *rightEdge() const { return m_right; }

    static constexpr int edgeWidth = 4;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void place();

    QPointer<QWidget> m_window;
    QWidget *m_left;
    QWidget *m_right;
};

} // namespace moorvane
