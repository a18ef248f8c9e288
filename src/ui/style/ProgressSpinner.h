#pragma once

#include <QTimer>
#include <QWidget>

namespace moorvane {

// The indeterminate progress spinner: twelve spokes fading round while it is shown. It stands
// still, showing every spoke, when the user asks for reduced motion.
class ProgressSpinner final : public QWidget {
    Q_OBJECT

public:
    explicit ProgressSpinner(int side, QWidget *parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int m_side;
    int m_step = 0;
    QTimer m_timer;
};

} // namespace moorvane
