#include "ui/style/FocusRing.h"

#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>

namespace moorvane {

namespace {

// What a focus frame asks its style: how far it reaches beyond its widget, whether it sits
// above the widget's siblings (it does, so nothing hides it), and whether it is masked to a
// ring (it is not: it draws nothing inside, and a mask would clip its rounded corners).
class RingPlacement final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin) {
            return FocusRing::outset;
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returned) const override {
        if (hint == SH_FocusFrame_AboveWidget) {
            return 1;
        }
        if (hint == SH_FocusFrame_Mask) {
            return 0;
        }
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

QStyle *ringPlacement() {
    static QPointer<QStyle> style;
    if (!style) {
        style = new RingPlacement;
        style->setParent(qApp);
    }
    return style;
}

} // namespace

FocusRing::FocusRing(QWidget *control, const MoorvaneFocusShape &shape, Tint tint)
    : QFocusFrame(control)
    , m_control(control)
    , m_shape(shape)
    , m_tint(tint) {
    setObjectName(QStringLiteral("FocusRing"));
    // The style first: the frame asks it where to go as soon as it is given its widget.
    setStyle(ringPlacement());
    control->installEventFilter(this);
    attach();
    connect(control, &QObject::destroyed, this, &QObject::deleteLater);
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            qOverload<>(&QWidget::update));
}

void FocusRing::setShape(const MoorvaneFocusShape &shape) {
    if (shape == m_shape) {
        return;
    }
    m_shape = shape;
    update();
}

QColor FocusRing::color() const {
    switch (m_tint) {
    case Tint::accent:
        return MoorvaneStyle::accent();
    case Tint::primary:
        return MoorvaneStyle::primary(StyleEnvironment::instance().colorScheme());
    }
    return {};
}

bool FocusRing::isShowing() const {
    const QWidget *control = m_control.data();
    return control != nullptr && control->hasFocus() && m_byKeyboard;
}

void FocusRing::attach() {
    QWidget *control = m_control.data();
    // A frame cannot surround a window: it waits until its control is placed in one.
    if (control != nullptr && widget() == nullptr && !control->isWindow()) {
        setWidget(control);
    }
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event) {
    if (watched == m_control) {
        if (event->type() == QEvent::ParentChange && !widget()) {
            attach();
        } else if (event->type() == QEvent::FocusIn) {
            switch (static_cast<QFocusEvent *>(event)->reason()) {
            case Qt::MouseFocusReason:
                m_byKeyboard = false;
                break;
            case Qt::TabFocusReason:
            case Qt::BacktabFocusReason:
            case Qt::ShortcutFocusReason:
            case Qt::OtherFocusReason:
                m_byKeyboard = true;
                break;
            default:
                // Back from another window or a menu: as the focus was before.
                break;
            }
            update();
        } else if (event->type() == QEvent::FocusOut) {
            update();
        }
    }
    return QFocusFrame::eventFilter(watched, event);
}

void FocusRing::paintEvent(QPaintEvent *) {
    if (!isShowing()) {
        return;
    }
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color(), lineWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(m_shape.path(rect(), lineWidth / 2));
}

} // namespace moorvane
