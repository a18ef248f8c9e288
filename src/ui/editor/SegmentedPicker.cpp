#include "ui/editor/SegmentedPicker.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

namespace moorvane {

SegmentedPicker::SegmentedPicker(const QString &name, const QStringList &choices, QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this)) {
    setAccessibleName(name);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (qsizetype index = 0; index < choices.size(); ++index) {
        auto *segment = new QPushButton(choices.at(index), this);
        segment->setCheckable(true);
        // One of a group for a screen reader: a radio button, not a check box.
        segment->setAutoExclusive(true);
        segment->setAutoDefault(false);
        segment->setAccessibleName(choices.at(index));
        m_group->addButton(segment, int(index));
        layout->addWidget(segment);
    }
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedPicker::selectedIndexChanged);
}

int SegmentedPicker::selectedIndex() const {
    return m_group->checkedId();
}

void SegmentedPicker::setSelectedIndex(int index) {
    const QSignalBlocker quiet(m_group);
    if (QAbstractButton *segment = m_group->button(index)) {
        segment->setChecked(true);
    }
}

QAbstractButton *SegmentedPicker::button(int index) const {
    return m_group->button(index);
}

} // namespace moorvane
