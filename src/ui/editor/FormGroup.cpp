/*
 * Lays rows one under another on a rounded, outlined panel and draws hairlines between them. Each
 * added row sits in a holder widget that pads it, and those holders are kept in order so
 * paintEvent can find where each one starts. The panel repaints whenever the style environment
 * changes.
 */
#include "ui/editor/FormGroup.h"

#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QPainter>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace moorvane {

FormGroup::FormGroup(QWidget *parent)
    : QWidget(parent)
    , m_rows(new QVBoxLayout(this)) {
    // The side padding also sets where the hairlines start and end in paintEvent.
    m_rows->setContentsMargins(sidePadding, 0, sidePadding, 0);
    m_rows->setSpacing(0);
    // Fixed vertically, so the group is exactly as tall as its padded rows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            qOverload<>(&QWidget::update));
}

void FormGroup::addRow(QWidget *row) {
    // A holder pads the row: a control's own margins are not always part of its size.
    auto *holder = new QWidget(this);
    auto *padding = new QHBoxLayout(holder);
    padding->setContentsMargins(0, rowPadding, 0, rowPadding);
    padding->addWidget(row, 1);
    // A row that grows no wider than its content keeps to the leading edge.
    padding->addStretch(0);
    m_rows->addWidget(holder);
    m_rowWidgets.append(holder);
}

void FormGroup::paintEvent(QPaintEvent *) {
    const MoorvaneStyle::ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half a pixel so the 1-point stroke falls fully inside the widget.
    const QRectF panel = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(MoorvaneStyle::shelfStroke(scheme), 1));
    painter.setBrush(MoorvaneStyle::shelfFill(scheme));
    painter.drawRoundedRect(panel, cornerRadius, cornerRadius);
    painter.setPen(QPen(MoorvaneStyle::shelfStroke(scheme), 1));
    // Starting at index 1 draws a line above every row but the first, so n rows get n − 1 lines
    // and one row gets none.
    for (qsizetype index = 1; index < m_rowWidgets.size(); ++index) {
        // The half-pixel shift puts the 1-point line on a pixel centre, so it stays crisp.
        const qreal y = m_rowWidgets.at(index)->geometry().top() + 0.5;
        painter.drawLine(QPointF(sidePadding, y), QPointF(width() - sidePadding, y));
    }
}

} // namespace moorvane
