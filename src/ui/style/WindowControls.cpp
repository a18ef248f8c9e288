/*
 * Lays the three buttons out in a fixed 78 by 30 area and wires each one to act on the window the
 * area is in. Their clickable squares sit side by side in one row. A click closes, minimises, or
 * toggles between maximised and normal size whatever window() returns at that moment. The area
 * filters its top-level window's events and moves the filter when it is reparented, so an
 * activation change repaints the buttons between coloured and grey. Entering or leaving the area
 * turns all three marks on or off together.
 */
#include "ui/style/WindowControls.h"

#include "ui/style/WindowControlButton.h"

#include <QEvent>

namespace moorvane {

WindowControls::WindowControls(QWidget *parent)
    : QWidget(parent)
    , m_close(new WindowControlButton(WindowControlButton::Kind::close, this))
    , m_minimize(new WindowControlButton(WindowControlButton::Kind::minimize, this))
    , m_zoom(new WindowControlButton(WindowControlButton::Kind::zoom, this)) {
    setFixedSize(sizeHint());
    // Each circle's clickable square reaches `clickMargin` beyond it; the squares touch.
    const int step = WindowControlButton::diameter + circleSpacing;
    // Worked through: step is 12 + 8 = 20, so the 20-point squares start at x 3, 23 and 43 and the
    // circles at 7, 27 and 47; top is (30 − 20) / 2 = 5.
    int left = firstCircleLeft - WindowControlButton::clickMargin;
    const int top = (areaHeight - m_close->height()) / 2;
    for (WindowControlButton *button : {m_close, m_minimize, m_zoom}) {
        button->move(left, top);
        left += step;
    }
    // Each lambda calls window() only when clicked, so it acts on the window the area belongs to
    // at that time.
    connect(m_close, &QAbstractButton::clicked, this, [this] { window()->close(); });
    connect(m_minimize, &QAbstractButton::clicked, this, [this] { window()->showMinimized(); });
    connect(m_zoom, &QAbstractButton::clicked, this, [this] {
        QWidget *shown = window();
        if (shown->isMaximized()) {
            shown->showNormal();
        } else {
            shown->showMaximized();
        }
    });
    watchWindow();
}

QSize WindowControls::sizeHint() const {
    return {areaWidth, areaHeight};
}

void WindowControls::showMarks(bool shown) {
    for (WindowControlButton *button : {m_close, m_minimize, m_zoom}) {
        button->setShowsMark(shown);
    }
}

void WindowControls::watchWindow() {
    QWidget *current = window();
    // The top-level window is unchanged and already carries the filter.
    if (current == m_watchedWindow) {
        return;
    }
    // The QPointer is null if the old window was destroyed; there is then no filter to remove.
    if (m_watchedWindow) {
        m_watchedWindow->removeEventFilter(this);
    }
    m_watchedWindow = current;
    m_watchedWindow->installEventFilter(this);
}

void WindowControls::enterEvent(QEnterEvent *event) {
    // Entering one of the buttons from outside enters their area too.
    showMarks(true);
    QWidget::enterEvent(event);
}

void WindowControls::leaveEvent(QEvent *event) {
    showMarks(false);
    QWidget::leaveEvent(event);
}

bool WindowControls::event(QEvent *event) {
    // A new parent can put the area in another window, whose activation must then be watched
    // instead.
    if (event->type() == QEvent::ParentChange) {
        watchWindow();
    }
    return QWidget::event(event);
}

bool WindowControls::eventFilter(QObject *watched, QEvent *event) {
    // Coloured in the active window, grey in the others.
    if (watched == m_watchedWindow && event->type() == QEvent::ActivationChange) {
        for (WindowControlButton *button : {m_close, m_minimize, m_zoom}) {
            button->update();
        }
    }
    // The event is never consumed, so the window still handles it as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace moorvane
