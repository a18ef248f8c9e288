/*
 * Builds a row of custom-painted checkable buttons, one per choice, in an exclusive QButtonGroup
 * whose ids are the choice indices. A user click reaches the outside as selectedIndexChanged
 * through the group's idClicked. setSelectedIndex checks a button with the group's signals
 * blocked. Each segment paints itself from the palette: the chosen one in Highlight colours, the
 * others in Button colours, with a focus ring inside the border.
 */
#include "ui/editor/SegmentedPicker.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>

namespace moorvane {

namespace {

constexpr qreal segmentRadius = 6;

// One choice. Drawn here rather than by the widget style, which draws a checked push button
// only a shade darker than the others: in the dark appearance no difference at all. The
// chosen one takes the accent colour.
class Segment final : public QPushButton {
public:
    Segment(const QString &text, QWidget *parent)
        : QPushButton(text, parent) {}

protected:
    void paintEvent(QPaintEvent *) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Disabled wins over the window's active state, so a disabled segment in the active window
        // still takes the Disabled colours.
        const QPalette::ColorGroup group = !isEnabled()       ? QPalette::Disabled
                                           : isActiveWindow() ? QPalette::Active
                                                              : QPalette::Inactive;
        const QPalette &colors = palette();
        const bool chosen = isChecked();
        QColor fill = colors.color(group, chosen ? QPalette::Highlight : QPalette::Button);
        // Only an unchosen segment darkens while pressed; the chosen one keeps its Highlight fill.
        if (isDown() && !chosen) {
            fill = fill.darker(110);
        }
        // The half-pixel inset puts the 1 px border on pixel centres. For an 80×24 segment the
        // border runs from 0.5 to 79.5 across.
        const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(colors.color(group, QPalette::Mid), 1));
        painter.setBrush(fill);
        painter.drawRoundedRect(face, segmentRadius, segmentRadius);
        if (hasFocus()) {
            painter.setPen(QPen(colors.color(group, QPalette::Highlight), 2));
            painter.setBrush(Qt::NoBrush);
            // The focus ring sits one pixel inside the border, with the radius reduced by one so
            // the corners stay parallel.
            painter.drawRoundedRect(face.adjusted(1, 1, -1, -1), segmentRadius - 1,
                                    segmentRadius - 1);
        }
        painter.setPen(
            colors.color(group, chosen ? QPalette::HighlightedText : QPalette::ButtonText));
        painter.drawText(rect(), Qt::AlignCenter, text());
    }
};

} // namespace

SegmentedPicker::SegmentedPicker(const QString &name, const QStringList &choices, QWidget *parent)
    : QWidget(parent)
    , m_group(new QButtonGroup(this)) {
    setAccessibleName(name);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    // The loop index becomes the group id, so ids run 0, 1, 2… in the order of the choices.
    for (qsizetype index = 0; index < choices.size(); ++index) {
        auto *segment = new Segment(choices.at(index), this);
        segment->setCheckable(true);
        // One of a group for a screen reader: a radio button, not a check box.
        segment->setAutoExclusive(true);
        segment->setAutoDefault(false);
        segment->setAccessibleName(choices.at(index));
        m_group->addButton(segment, int(index));
        layout->addWidget(segment);
    }
    // Exclusive allows at most one checked, but none starts checked, so selectedIndex is -1 until
    // a choice is made or set.
    m_group->setExclusive(true);
    connect(m_group, &QButtonGroup::idClicked, this, &SegmentedPicker::selectedIndexChanged);
}

int SegmentedPicker::selectedIndex() const {
    return m_group->checkedId();
}

void SegmentedPicker::setSelectedIndex(int index) {
    const QSignalBlocker quiet(m_group);
    // An index with no segment, such as -1 or one past the end, leaves the selection as it was.
    if (QAbstractButton *segment = m_group->button(index)) {
        segment->setChecked(true);
    }
}

QAbstractButton *SegmentedPicker::button(int index) const {
    return m_group->button(index);
}

} // namespace moorvane
