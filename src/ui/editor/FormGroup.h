#pragma once

#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace moorvane {

// A grouped form's section: its rows one under another on a rounded panel a shade apart from
// the window, with hairlines between them. It takes the height of its rows and never scrolls.
class FormGroup final : public QWidget {
    Q_OBJECT

public:
    explicit FormGroup(QWidget *parent = nullptr);

    // Adds a row, padded above and below; the group takes it over.
    void addRow(QWidget *row);

    static constexpr int rowPadding = 8;
    static constexpr int sidePadding = 12;
    static constexpr qreal cornerRadius = 8;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QVBoxLayout *m_rows;
    // Each row in the holder that pads it.
    QList<QWidget *> m_rowWidgets;
};

} // namespace moorvane
