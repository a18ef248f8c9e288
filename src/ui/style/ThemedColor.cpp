#include "ui/style/ThemedColor.h"

#include "ui/style/MoorvaneStyle.h"
#include "ui/style/StyleEnvironment.h"

namespace moorvane {

// Each role is turned into a base colour for the scheme, and the stored opacity is applied in one
// place for all roles. The accent and white ignore the scheme.
QColor ThemedColor::resolved(platform::ColorScheme scheme) const {
    QColor color;
    switch (m_role) {
    case Role::primary:
        color = MoorvaneStyle::primary(scheme);
        break;
    case Role::secondary:
        color = MoorvaneStyle::secondary(scheme);
        break;
    case Role::accent:
        color = MoorvaneStyle::accent();
        break;
    case Role::white:
        color = Qt::white;
        break;
    case Role::system:
        color = systemColor(m_system, scheme);
        break;
    case Role::fixed:
        color = m_fixed;
        break;
    }
    return MoorvaneStyle::withOpacity(color, m_opacity);
}

// The scheme is read when this is called, so a ThemedColor kept and resolved later follows
// whatever appearance is current then.
QColor ThemedColor::resolved() const {
    return resolved(StyleEnvironment::instance().colorScheme());
}

} // namespace moorvane
