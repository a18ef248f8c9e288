/*
 * Implements a size slider whose value is in points while the QSlider underneath works in integer
 * tenths of a point. A custom accessibility interface lets screen readers read and set the value
 * in points. The interface is installed as a factory that applies only to sliders marked with a
 * dynamic property. m_value holds the point value: user moves overwrite it and emit valueEdited.
 * setValue stores its argument exactly and moves the slider without any signal.
 */
#include "ui/editor/AppearanceSlider.h"

#include "core/model/DockAppearance.h"
#include "ui/style/StyledLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

namespace moorvane {

namespace {

// The dynamic property that marks the sliders which receive the point-based accessibility
// interface. Other QSliders keep Qt's own interface.
const char *pointSliderProperty = "moorvanePointSlider";

// The slider moves in tenths of a point; a screen reader hears and sets the size in points.
class PointSliderAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit PointSliderAccessible(QSlider *slider)
        : QAccessibleWidget(slider, QAccessible::Slider) {}

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface *>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) {
            return QString::number(points(slider()->value()));
        }
        return QAccessibleWidget::text(kind);
    }

    QVariant currentValue() const override { return points(slider()->value()); }
    void setCurrentValue(const QVariant &value) override {
        // Rounds to the nearest step. For example, 48.26 points becomes 483 steps, which is 48.3
        // points.
        slider()->setValue(int(std::lround(value.toDouble() * AppearanceSlider::stepsPerPoint)));
    }
    QVariant maximumValue() const override { return points(slider()->maximum()); }
    QVariant minimumValue() const override { return points(slider()->minimum()); }
    QVariant minimumStepSize() const override { return points(slider()->singleStep()); }

private:
    // Converts steps to points, for example 483 steps to 48.3.
    static double points(int steps) { return double(steps) / AppearanceSlider::stepsPerPoint; }
    QSlider *slider() const { return static_cast<QSlider *>(widget()); }
};

QAccessibleInterface *pointSliderAccessible(const QString &className, QObject *object) {
    // Returning null for any other object lets Qt fall back to its default interface.
    if (className != QLatin1String("QSlider") || !object ||
        !object->property(pointSliderProperty).toBool()) {
        return nullptr;
    }
    return new PointSliderAccessible(static_cast<QSlider *>(object));
}

} // namespace

AppearanceSlider::AppearanceSlider(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_name(new StyledLabel(title, TextStyle::body, std::nullopt, this)) {
    // Before anything about the slider reaches a screen reader.
    static const bool accessibilityInstalled = [] {
        QAccessible::installFactory(pointSliderAccessible);
        return true;
    }();
    Q_UNUSED(accessibilityInstalled)
    m_slider->setProperty(pointSliderProperty, true);
    // The point bounds are scaled to steps. For example, a minimum of 16 points becomes 160 steps.
    m_slider->setRange(int(DockAppearance::minimumSize * stepsPerPoint),
                       int(DockAppearance::maximumSize * stepsPerPoint));
    m_slider->setSingleStep(stepsPerPoint);
    // A page step is 8 points, which is 80 steps.
    m_slider->setPageStep(8 * stepsPerPoint);
    m_slider->setAccessibleName(title);
    connect(m_slider, &QSlider::valueChanged, this, [this](int steps) {
        m_value = double(steps) / stepsPerPoint;
        Q_EMIT valueEdited(m_value);
    });

    m_name->setBuddy(m_slider);
    auto *small = new StyledLabel(QStringLiteral("Small"), TextStyle::callout,
                                  ThemedColor::secondary(), this);
    auto *large = new StyledLabel(QStringLiteral("Large"), TextStyle::callout,
                                  ThemedColor::secondary(), this);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(m_name);
    layout->addSpacing(12);
    layout->addWidget(small);
    layout->addWidget(m_slider, 1);
    layout->addWidget(large);
}

void AppearanceSlider::setValue(double points) {
    m_value = points;
    // Blocking the slider's signals also skips the valueChanged lambda, so m_value keeps the exact
    // point value. For example, 48.26 is kept while the slider shows 483, and a value outside the
    // range is kept even though the slider clamps.
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(int(std::lround(points * stepsPerPoint)));
}

} // namespace moorvane
