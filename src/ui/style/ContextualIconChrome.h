#pragma once

#include "ui/style/AnimatedValue.h"

#include <QGraphicsEffect>

namespace moorvane {

// Small chrome that comes and goes with the context (a tile's remove button, a swatch's check
// mark): shown, the view is drawn as it is; hidden, it is transparent, shrunk to a quarter
// about its centre and blurred by 4 points. Between the two it passes through every step at
// once, along the icon chrome spring, or jumps.
//
// It is the view's graphics effect; the view still takes clicks while hidden, so whoever
// hides it decides whether it should.
class ContextualIconChrome final : public QGraphicsEffect {
    Q_OBJECT

public:
    // Becomes `view`'s graphics effect (the view owns it), shown or hidden from the start.
    explicit ContextualIconChrome(QWidget *view, bool visible = true);

    bool isChromeVisible() const { return m_presence.target() >= 1; }
    // Animated along the icon chrome spring when `animated` and the user allows motion;
    // callers pass false during a view's first drawing.
    void setChromeVisible(bool visible, bool animated);

    // Where the chrome is between hidden (0) and shown (1), and what that looks like.
    qreal presence() const { return m_presence.value(); }
    qreal chromeOpacity() const;
    qreal chromeScale() const;
    qreal chromeBlurRadius() const;

    QRectF boundingRectFor(const QRectF &rect) const override;

    static constexpr qreal hiddenScale = 0.25;
    static constexpr qreal hiddenBlurRadius = 4;

protected:
    void draw(QPainter *painter) override;

private:
    AnimatedValue m_presence;
};

} // namespace moorvane
