/*
 * A graphics effect that makes a widget come in by fading, rising and sharpening, each element
 * waiting longer the higher its index. A single-shot timer holds the wait and then springs the
 * animated presence from 0 to 1. Every presence change repaints, and the effect switches itself
 * off once presence reaches 1. The reveal plays once, on the element's first show (caught by an
 * event filter on it), and can play again from setProfileID when the element asked to restagger.
 */
#include "ui/strip/DockSwitchStagger.h"

#include "ui/style/ImageBlur.h"
#include "ui/style/MoorvaneStyle.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>
#include <algorithm>

namespace moorvane {

DockSwitchStagger::DockSwitchStagger(QWidget *element, const Options &options)
    : QGraphicsEffect(element)
    , m_options(options)
    , m_visible(!options.playEnter)
    , m_presence(m_visible ? 1.0 : 0.0) {
    // Each reveal needs one wait, after which the spring runs by itself.
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this,
            [this] { m_presence.moveTo(1.0, MoorvaneStyle::defaultSpring()); });
    connect(&m_presence, &AnimatedValue::valueChanged, this, [this](qreal value) {
        // Fully in, the element is drawn straight, without an offscreen copy.
        setEnabled(value < 1);
        update();
    });
    // An element that starts shown has presence 1 and needs no offscreen copy.
    setEnabled(!m_visible);
    element->setGraphicsEffect(this);
    element->installEventFilter(this);
    if (element->isVisible()) {
        appear();
    }
}

void DockSwitchStagger::setIndex(int index) {
    m_options.index = index;
    // Only a wait still running is restarted with the new index's delay; a spring already under
    // way is left alone.
    if (m_delay.isActive()) {
        m_delay.start(delay());
    }
}

void DockSwitchStagger::setProfileID(const QUuid &profileID, bool reduceMotion) {
    if (profileID == m_options.profileID) {
        return;
    }
    m_options.profileID = profileID;
    m_options.reduceMotion = reduceMotion;
    // Before the first show the new ID is only stored, because appear() will play the entrance
    // anyway.
    if (m_hasAppeared && m_options.restaggerOnProfileChange) {
        reveal(!reduceMotion);
    }
}

std::chrono::milliseconds DockSwitchStagger::delay() const {
    // Index 3 waits 300 ms, index 12 is capped at 800 ms, and a negative index waits 0 ms.
    return std::min(step * std::max(m_options.index, 0), longestDelay);
}

void DockSwitchStagger::reveal(bool animated) {
    m_delay.stop();
    if (!animated) {
        m_visible = true;
        m_presence.moveTo(1.0, std::nullopt);
        return;
    }
    m_visible = false;
    // The element drops at once to hidden, so the spring always rises from 0.
    m_presence.moveTo(0.0, std::nullopt);
    m_visible = true;
    m_delay.start(delay());
}

bool DockSwitchStagger::eventFilter(QObject *watched, QEvent *event) {
    if (event->type() == QEvent::Show && !m_hasAppeared) {
        appear();
    }
    return QGraphicsEffect::eventFilter(watched, event);
}

void DockSwitchStagger::appear() {
    if (m_hasAppeared) {
        return;
    }
    reveal(m_options.playEnter && !m_options.reduceMotion);
    m_hasAppeared = true;
}

QRectF DockSwitchStagger::boundingRectFor(const QRectF &rect) const {
    // The padding covers the blur spreading out on every side and the drop of up to hiddenOffset
    // below the element while it rises.
    return rect.adjusted(-hiddenBlurRadius, -hiddenBlurRadius, hiddenBlurRadius,
                         hiddenBlurRadius + hiddenOffset);
}

void DockSwitchStagger::draw(QPainter *painter) {
    const qreal presence = m_presence.value();
    if (presence <= 0) {
        return;
    }
    if (presence >= 1) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::DeviceCoordinates, &offset, PadToEffectiveBoundingRect);
    if (pixmap.isNull()) {
        return;
    }
    // The pixmap is in device pixels, so the blur and the drop are scaled by the ratio. At
    // presence 0.5 and ratio 2, the blur is 4 and the drop is 12 device pixels.
    const qreal ratio = pixmap.devicePixelRatio();
    const QImage image =
        ImageBlur::blurred(pixmap.toImage(), hiddenBlurRadius * (1 - presence) * ratio);
    painter->save();
    // `offset` is in device coordinates, so the world transform is cleared to draw there directly.
    painter->setWorldTransform(QTransform());
    painter->setOpacity(painter->opacity() * presence);
    painter->drawImage(QPointF(offset) + QPointF(0, hiddenOffset * (1 - presence) * ratio), image);
    painter->restore();
}

} // namespace moorvane
