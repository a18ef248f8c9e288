#include "ui/editor/AppearanceSlider.h"

#include "core/model/DockAppearance.h"
#include "ui/style/StyledLabel.h"

#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QSlider>
#include <cmath>

namespace moorvane {

AppearanceSlider::AppearanceSlider(const QString &title, QWidget *parent)
    : QWidget(parent)
    , m_slider(new QSlider(Qt::Horizontal, this))
    , m_name(new StyledLabel(title, TextStyle::body, std::nullopt, this)) {
    m_slider->setRange(int(DockAppearance::minimumSize * stepsPerPoint),
                       int(DockAppearance::maximumSize * stepsPerPoint));
    m_slider->setSingleStep(stepsPerPoint);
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
    const QSignalBlocker quiet(m_slider);
    m_slider->setValue(int(std::lround(points * stepsPerPoint)));
}

} // namespace moorvane
