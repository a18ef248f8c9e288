#pragma once

#include <QAbstractButton>

namespace moorvane {

class FocusRing;

// One of the three round buttons at the top left of Moorvane's own windows, which draw their
// title bar themselves: close (red), minimise (yellow) and zoom (green). In a window that is
// not active they are grey; while the pointer is over the three, each shows its mark. The
// button takes clicks up to 4 points beyond its circle, so a click just beside it never drags
// the window instead.
class WindowControlButton final : public QAbstractButton {
    Q_OBJECT

public:
    enum class Kind { close, minimize, zoom };

    WindowControlButton(Kind kind, QWidget *parent = nullptr);

    Kind kind() const { return m_kind; }
    // The circle's fill as drawn now.
    QColor fillColor() const;
    bool showsMark() const { return m_showsMark; }
    void setShowsMark(bool shows);
    // The circle, in the button's coordinates.
    QRectF circle() const;
    FocusRing *focusRing() const { return m_focusRing; }

    QSize sizeHint() const override;

    static constexpr int diameter = 12;
    static constexpr int clickMargin = 4;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Kind m_kind;
    bool m_showsMark = false;
    FocusRing *m_focusRing;
};

} // namespace moorvane
