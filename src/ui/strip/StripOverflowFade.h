#pragma once

#include <QWidget>

namespace moorvane {

// The soft edge over the strip's right end when its tiles run past it: the shelf's own colour
// fading in from the left, so tiles slide under it instead of being cut off. It takes no
// clicks and says nothing to screen readers.
class StripOverflowFade final : public QWidget {
    Q_OBJECT

public:
    explicit StripOverflowFade(QWidget *parent = nullptr);

    static constexpr int fadeWidth = 20;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace moorvane
