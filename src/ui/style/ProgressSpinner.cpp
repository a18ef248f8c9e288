/*
 * A fixed-size square spinner whose timer advances the current spoke on each tick and repaints;
 * paintEvent turns the painter once per spoke and fades each spoke by how far it trails the
 * current one. The timer starts in showEvent only while reduce motion is off and stops in
 * hideEvent, and paintEvent reads whether it runs to choose the still, evenly faded wheel.
 */
#include "ui/style/ProgressSpinner.h"

#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QPainter>
#include <QtMath>

namespace moorvane {

namespace {

constexpr int spokes = 12;
// One spoke a step, the whole turn in a little under a second, as the platform's spinner.
constexpr int stepMilliseconds = 80;

} // namespace

ProgressSpinner::ProgressSpinner(int side, QWidget *parent)
    : QWidget(parent)
    , m_side(side) {
    setFixedSize(side, side);
    setAccessibleName(QStringLiteral("In progress"));
    m_timer.setInterval(stepMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Wraps after the last spoke, so m_step stays within 0 to 11.
        m_step = (m_step + 1) % spokes;
        update();
    });
}

QSize ProgressSpinner::sizeHint() const {
    return {m_side, m_side};
}

void ProgressSpinner::showEvent(QShowEvent *) {
    if (!StyleEnvironment::instance().reduceMotion()) {
        m_timer.start();
    }
}

void ProgressSpinner::hideEvent(QHideEvent *) {
    m_timer.stop();
}

void ProgressSpinner::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor color = MoorvaneStyle::secondary(StyleEnvironment::instance().colorScheme());
    const qreal radius = m_side / 2.0;
    // A tenth of the side, but never thinner than 1.5.
    const qreal width = qMax(1.5, m_side / 10.0);
    painter.translate(radius, radius);
    const bool still = !m_timer.isActive();
    for (int spoke = 0; spoke < spokes; ++spoke) {
        // The newest spoke is the darkest; the ones behind it fade.
        const int age = (m_step - spoke + spokes) % spokes;
        QColor shade = color;
        // Trailing age 0 is opaque and age 11 is 0.23; e.g. step 3, spoke 5: age (3 − 5 + 12) % 12
        // = 10, alpha 0.3. Without a running timer every spoke gets 0.6.
        shade.setAlphaF(static_cast<float>(still ? 0.6 : 1.0 - 0.07 * age));
        painter.setPen(QPen(shade, width, Qt::SolidLine, Qt::RoundCap));
        // From 45% of the radius out to the rim, pulled in by half the pen so the round cap stays
        // inside; side 20 gives radius 10, width 2, a line from 4.5 to 9 above the centre.
        painter.drawLine(QPointF(0, -radius * 0.45), QPointF(0, -radius + width / 2));
        painter.rotate(360.0 / spokes);
    }
}

} // namespace moorvane
