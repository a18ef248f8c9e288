#pragma once

#include <QWidget>

class QVBoxLayout;

namespace moorvane {

// The rounded card a form section's rows sit on, with a hairline between two rows, in the
// appearance of the moment.
class FormGroup final : public QWidget {
    Q_OBJECT

public:
    explicit FormGroup(QWidget *parent = nullptr);

    QVBoxLayout *rowLayout() const { return m_layout; }
    // Adds a row padded above and below and at its sides, kept to the leading edge when it
    // grows no wider than its content.
    void addRow(QWidget *row);

    static constexpr int rowPadding = 8;
    static constexpr int sidePadding = 12;

    static constexpr qreal cornerRadius = 8;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_layout;
};

} // namespace moorvane
