#pragma once

#include <QString>
#include <QWidget>

class QVBoxLayout;

namespace moorvane {

class FormGroup;
class StyledLabel;

// One section of a grouped form: an optional header above, its rows on a rounded card with
// hairlines between them, and an optional footer below in small secondary text.
class FormSection final : public QWidget {
    Q_OBJECT

public:
    explicit FormSection(const QString &header = {}, const QString &footer = {},
                         QWidget *parent = nullptr);

    // A row of the card: the section takes it over.
    void addRow(QWidget *row);
    // The same at a place among the rows (moving a row already there).
    void insertRow(int index, QWidget *row);
    // A row laid out as a label, a flexible space and a control, the common form row. The
    // label names the control to a screen reader when the control has no name of its own.
    QWidget *addLabelledRow(const QString &label, QWidget *control);
    // Takes a row off the card and deletes it once the events under way are over, so that
    // a row can be removed by a button on it.
    void removeRow(QWidget *row);
    QList<QWidget *> rows() const;

    StyledLabel *header() const { return m_header; }
    StyledLabel *footer() const { return m_footer; }

    // The padding of a row's content inside the card.
    static constexpr int rowHorizontalInset = 10;
    static constexpr int rowVerticalInset = 6;

private:
    StyledLabel *m_header = nullptr;
    StyledLabel *m_footer = nullptr;
    FormGroup *m_group;
};

} // namespace moorvane
