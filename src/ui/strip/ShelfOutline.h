#pragma once

#include <QWidget>

namespace moorvane {

// The hairline along the inside edge of the strip's shelf, drawn over the tiles so that one
// scrolled under the rounded corner still meets a clean edge. It takes no clicks and says
// nothing to screen readers.
class ShelfOutline final : public QWidget {
    Q_OBJECT

public:
    explicit ShelfOutline(QWidget *parent = nullptr);

    static constexpr qreal cornerRadius = 22;
    static constexpr qreal lineWidth = 1;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace moorvane
