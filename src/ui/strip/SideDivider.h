#pragma once

#include <QWidget>

namespace moorvane {

// The thin upright line between the applications and the documents side, as the Dock draws
// it. Decoration only: screen readers skip it.
class SideDivider final : public QWidget {
    Q_OBJECT

public:
    explicit SideDivider(QWidget *parent = nullptr);

    static constexpr int slotWidth = 9;
    static constexpr int slotHeight = 60;
    static constexpr qreal lineHeight = 44;
    static constexpr qreal lineOpacity = 0.22;

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace moorvane
