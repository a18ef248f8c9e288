#include "ui/style/FormGroup.h"

#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace moorvane {

namespace {

// The card lifts off the window a little: white in the light appearance, a step lighter
// than the window in the dark one.
QColor cardFill(platform::ColorScheme scheme) {
    return scheme == platform::ColorScheme::dark ? QColor(0x2A, 0x2A, 0x2C) : QColor(Qt::white);
}

} // namespace

FormGroup::FormGroup(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this)) {
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(1);
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            qOverload<>(&QWidget::update));
}

void FormGroup::addRow(QWidget *row) {
    // A holder pads the row: a control's own margins are not always part of its size.
    auto *holder = new QWidget(this);
    auto *padding = new QHBoxLayout(holder);
    padding->setContentsMargins(sidePadding, rowPadding, sidePadding, rowPadding);
    padding->addWidget(row, 1);
    padding->addStretch(0);
    m_layout->addWidget(holder);
}

void FormGroup::paintEvent(QPaintEvent *) {
    const platform::ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF card = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(card, cornerRadius, cornerRadius);
    painter.fillPath(outline, cardFill(scheme));
    painter.setPen(QPen(MoorvaneStyle::shelfStroke(scheme), 1));
    painter.drawPath(outline);

    // A hairline above every shown row but the first, inset from the card's left edge.
    bool first = true;
    for (int index = 0; index < m_layout->count(); ++index) {
        const QWidget *row = m_layout->itemAt(index)->widget();
        if (!row || row->isHidden()) {
            continue;
        }
        if (!first) {
            const qreal y = row->geometry().top() - 0.5;
            painter.drawLine(QPointF(10, y), QPointF(width() - 0.5, y));
        }
        first = false;
    }
}

} // namespace moorvane
