/*
 * Paints a rounded fill in the colour of the material shown now and, when a border colour is set,
 * a 1-unit line just inside its edge. Which material is shown, and in which scheme, is read from
 * the style environment at paint time. Changes in the environment therefore only need a repaint,
 * which the changed signal schedules. The setters store their value and call update().
 */
#include "ui/style/VisualEffectBackground.h"

#include "ui/style/AccessibilityHiding.h"
#include "ui/style/MoorvaneStyle.h"
#include "ui/style/ShapePath.h"
#include "ui/style/StyleEnvironment.h"

#include <QPainter>
#include <QTimer>
#include <algorithm>

namespace moorvane {

namespace {

using platform::ColorScheme;

QColor translucent(const QColor &color, qreal opacity) {
    return MoorvaneStyle::withOpacity(color, opacity);
}

} // namespace

VisualEffectBackground::VisualEffectBackground(Material material, BlendingMode blending,
                                               QWidget *parent)
    : QWidget(parent)
    , m_material(material)
    , m_blending(blending) {
    AccessibilityHiding::hide(this);
    // The accessibility options change while other windows react too: the material follows
    // on the next turn of the event loop.
    connect(&StyleEnvironment::instance(), &StyleEnvironment::changed, this,
            [this] { QTimer::singleShot(0, this, qOverload<>(&QWidget::update)); });
}

void VisualEffectBackground::setMaterial(Material material) {
    m_material = material;
    update();
}

VisualEffectBackground::Material VisualEffectBackground::shownMaterial() const {
    // Reduced transparency overrides the stored material without changing it, so when the option
    // is turned off the requested material comes back.
    return StyleEnvironment::instance().reduceTransparency() ? Material::windowBackground
                                                             : m_material;
}

void VisualEffectBackground::setCornerRadius(qreal radius) {
    m_cornerRadius = radius;
    update();
}

void VisualEffectBackground::setBorder(const std::optional<ThemedColor> &color) {
    m_border = color;
    update();
}

QColor VisualEffectBackground::materialColor() const {
    const ColorScheme scheme = StyleEnvironment::instance().colorScheme();
    const QColor window = MoorvaneStyle::windowFill(scheme);
    switch (shownMaterial()) {
    case Material::hudWindow:
        // The hud material is the window fill at 86% opacity in dark and 90% in light. The popover
        // material has its own colour for each scheme at 92%. The window background is the window
        // fill itself, unchanged.
        return translucent(window, scheme == ColorScheme::dark ? 0.86 : 0.9);
    case Material::popover:
        return translucent(scheme == ColorScheme::dark ? QColor(0x28, 0x28, 0x2A)
                                                       : QColor(0xFA, 0xFA, 0xFA),
                           0.92);
    case Material::windowBackground:
        return window;
    }
    // Reached only for a value outside the enum.
    return window;
}

void VisualEffectBackground::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Behind-window mode uses Source, which replaces the pixels under the fill, alpha included, so
    // the desktop shows through the translucent window. Within-window mode blends over content
    // already painted there.
    painter.setCompositionMode(m_blending == BlendingMode::behindWindow
                                   ? QPainter::CompositionMode_Source
                                   : QPainter::CompositionMode_SourceOver);
    painter.fillPath(ShapePath::roundedRect(rect(), m_cornerRadius), materialColor());
    if (m_border) {
        constexpr qreal width = 1;
        constexpr qreal inset = width / 2;
        // Switches back to SourceOver so the border blends over the fill rather than replacing it.
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setPen(QPen(m_border->resolved(), width));
        painter.setBrush(Qt::NoBrush);
        // The path is inset by half the line width so the whole line falls inside the widget. Its
        // radius shrinks by the same half, clamped at 0, so a radius of 10 becomes 9.5.
        painter.drawPath(
            ShapePath::roundedRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset),
                                   std::max<qreal>(m_cornerRadius - inset, 0)));
    }
}

} // namespace moorvane
