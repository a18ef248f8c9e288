#pragma once

#include "platform/AccessibilitySettings.h"
#include "ui/style/SystemColor.h"

#include <QColor>

namespace moorvane {

// A colour named by its role (the primary or secondary style, the accent, white, one of the
// system colours), at an opacity, and resolved in the appearance of the moment it is drawn:
// what a symbol or a ring is tinted with follows the desktop's light and dark without being
// told.
class ThemedColor {
public:
    static ThemedColor primary(qreal opacity = 1) { return {Role::primary, {}, opacity}; }
    static ThemedColor secondary(qreal opacity = 1) { return {Role::secondary, {}, opacity}; }
    static ThemedColor accent(qreal opacity = 1) { return {Role::accent, {}, opacity}; }
    static ThemedColor white(qreal opacity = 1) { return {Role::white, {}, opacity}; }
    static ThemedColor system(SystemColor color, qreal opacity = 1) {
        return {Role::system, color, opacity};
    }
    // The same in every appearance.
    static ThemedColor fixed(const QColor &color) {
        ThemedColor themed(Role::fixed, {}, 1);
        themed.m_fixed = color;
        return themed;
    }

    QColor resolved(platform::ColorScheme scheme) const;
    // In the appearance the kit shows now.
    QColor resolved() const;

    bool operator==(const ThemedColor &) const = default;

private:
    enum class Role { primary, secondary, accent, white, system, fixed };

    ThemedColor(Role role, SystemColor system, qreal opacity)
        : m_role(role)
        , m_system(system)
        , m_opacity(opacity) {}

    Role m_role;
    SystemColor m_system;
    qreal m_opacity;
    QColor m_fixed;
};

} // namespace moorvane
