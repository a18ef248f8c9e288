#pragma once

#include <QPointer>
#include <QWidget>

namespace moorvane {

class WindowControlButton;

// The close, minimise and zoom buttons of a window that draws its own title bar, in the
// 78-point area at the top left of its first row: close closes the window, minimise
// minimises it and zoom fills the screen with it or gives it back its size. The three show
// their marks together while the pointer is over any of them.
class WindowControls final : public QWidget {
    Q_OBJECT

public:
    explicit WindowControls(QWidget *parent = nullptr);

    WindowControlButton *closeButton() const { return m_close; }
    WindowControlButton *minimizeButton() const { return m_minimize; }
    WindowControlButton *zoomButton() const { return m_zoom; }

    QSize sizeHint() const override;

    // The area the buttons sit in, and how far the first circle is from its left edge.
    static constexpr int areaWidth = 78;
    static constexpr int areaHeight = 30;
    static constexpr int firstCircleLeft = 7;
    static constexpr int circleSpacing = 8;

protected:
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showMarks(bool shown);
    void watchWindow();

    WindowControlButton *m_close;
    WindowControlButton *m_minimize;
    WindowControlButton *m_zoom;
    QPointer<QWidget> m_watchedWindow;
};

} // namespace moorvane
