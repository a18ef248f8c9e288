/*
 * Lays out a form section as a vertical stack: an optional header, then a FormGroup card holding
 * the rows, then an optional footer. Every row passes through insertRow, which either adopts it
 * (reparenting it to the card and padding its layout) or moves a row already on the card.
 * removeRow takes a row off the card and deletes it later.
 */
#include "ui/settings/FormSection.h"

#include "ui/style/FormGroup.h"
#include "ui/style/StyledLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace moorvane {

FormSection::FormSection(const QString &header, const QString &footer, QWidget *parent)
    : QWidget(parent)
    , m_group(new FormGroup(this)) {
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // An empty header or footer creates no label, so header() or footer() then returns null.
    if (!header.isEmpty()) {
        m_header = new StyledLabel(header, TextStyle::subheadline, ThemedColor::secondary(), this);
        m_header->setFont(SystemFont::forStyle(TextStyle::subheadline, QFont::DemiBold));
        m_header->setContentsMargins(rowHorizontalInset, 0, 0, 0);
        m_header->setAccessibleName(header);
        layout->addWidget(m_header);
    }
    layout->addWidget(m_group);
    if (!footer.isEmpty()) {
        m_footer = new StyledLabel(footer, TextStyle::footnote, ThemedColor::secondary(), this);
        m_footer->setWordWrap(true);
        m_footer->setContentsMargins(rowHorizontalInset, 0, rowHorizontalInset, 0);
        layout->addWidget(m_footer);
    }
}

void FormSection::addRow(QWidget *row) {
    insertRow(-1, row);
}

void FormSection::insertRow(int index, QWidget *row) {
    // A row already on the card is only taken out of the layout and reinserted at the new index.
    // It keeps the padding it got when it was first adopted.
    if (row->parentWidget() == m_group) {
        m_group->rowLayout()->removeWidget(row);
    } else {
        row->setParent(m_group);
        // Padding is applied once, on adoption; a row without a layout gets none.
        if (row->layout()) {
            row->layout()->setContentsMargins(rowHorizontalInset, rowVerticalInset,
                                              rowHorizontalInset, rowVerticalInset);
        }
    }
    // An index of -1 appends, which is how addRow uses it.
    m_group->rowLayout()->insertWidget(index, row);
    // A row added to a card on screen shows at once.
    row->setVisible(true);
    m_group->update();
}

QWidget *FormSection::addLabelledRow(const QString &label, QWidget *control) {
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    auto *title = new QLabel(label, row);
    title->setTextFormat(Qt::PlainText);
    title->setBuddy(control);
    layout->addWidget(title);
    layout->addStretch(1);
    layout->addWidget(control);
    // A name the control already has wins; the label is only a fallback.
    if (control->accessibleName().isEmpty()) {
        control->setAccessibleName(label);
    }
    addRow(row);
    return row;
}

void FormSection::removeRow(QWidget *row) {
    m_group->rowLayout()->removeWidget(row);
    // Hiding and unparenting take the row off the card at once, while deleteLater waits until the
    // current event is over.
    row->hide();
    row->setParent(nullptr);
    row->deleteLater();
    m_group->update();
}

QList<QWidget *> FormSection::rows() const {
    QList<QWidget *> found;
    for (int index = 0; index < m_group->rowLayout()->count(); ++index) {
        // Stretches and spacers in the layout have no widget and are skipped.
        if (QWidget *row = m_group->rowLayout()->itemAt(index)->widget()) {
            found.append(row);
        }
    }
    return found;
}

} // namespace moorvane
