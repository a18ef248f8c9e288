/*
 * Defines the kit's named motions and its appearance colours. Each motion is built once, as a
 * function-local static on the first call, and returned by reference, so callers may keep the
 * reference. Colours are chosen by colour scheme. accent reads the application palette on every
 * call, and announce hands its text to StyleEnvironment.
 */
#include "ui/style/MoorvaneStyle.h"

#include "ui/style/Spring.h"
#include "ui/style/StyleEnvironment.h"
#include "ui/style/SystemColor.h"

#include <QGuiApplication>
#include <QPalette>

namespace moorvane::MoorvaneStyle {

using namespace std::chrono_literals;

namespace {

// Only the dark scheme counts as dark; any other scheme value gets the light colours.
bool isDark(ColorScheme scheme) {
    return scheme == ColorScheme::dark;
}

QColor rgb(double red, double green, double blue) {
    return QColor::fromRgbF(static_cast<float>(red), static_cast<float>(green),
                            static_cast<float>(blue));
}

} // namespace

const Motion &defaultSpring() {
    static const Motion motion = Spring(0.35).motion();
    return motion;
}

const Motion &pressSpring() {
    static const Motion motion = Spring(0.22).motion();
    return motion;
}

const Motion &iconChromeSpring() {
    static const Motion motion = Spring(0.3).motion();
    return motion;
}

const Motion &errorEnter() {
    static const Motion motion = Motion::easeOut(300ms);
    return motion;
}

const Motion &errorExit() {
    static const Motion motion = Motion::easeOut(150ms);
    return motion;
}

const Motion &chromeFade() {
    static const Motion motion = Motion::easeOut(150ms);
    return motion;
}

QColor primary(ColorScheme scheme) {
    // An alpha of 217 out of 255, about 0.85 opacity, on white or black.
    return isDark(scheme) ? QColor(255, 255, 255, 217) : QColor(0, 0, 0, 217);
}

QColor secondary(ColorScheme scheme) {
    return isDark(scheme) ? QColor(255, 255, 255, 140) : QColor(0, 0, 0, 128);
}

QColor red(ColorScheme scheme) {
    return systemColor(SystemColor::red, scheme);
}

QColor accent() {
    return QGuiApplication::palette().color(QPalette::Active, QPalette::Highlight);
}

QColor withOpacity(QColor color, qreal opacity) {
    // The colour's existing alpha is multiplied, not replaced: primary's 217 at 0.18 gives an
    // alpha of about 39.
    color.setAlphaF(color.alphaF() * static_cast<float>(opacity));
    return color;
}

QColor shelfFill(ColorScheme scheme) {
    return isDark(scheme) ? QColor(0x2A, 0x2A, 0x2C) : QColor(0xEB, 0xEB, 0xEB);
}

QColor shelfStroke(ColorScheme scheme) {
    return isDark(scheme) ? withOpacity(Qt::white, 0.09) : withOpacity(Qt::black, 0.08);
}

QColor windowFill(ColorScheme scheme) {
    return isDark(scheme) ? QColor(0x1C, 0x1C, 0x1E) : QColor(0xF5, 0xF5, 0xF5);
}

QColor statusNeutralFill(ColorScheme scheme) {
    // A translucent tint of the primary text colour, stronger in the dark scheme.
    return withOpacity(primary(scheme), isDark(scheme) ? 0.12 : 0.08);
}

QColor statusDirtyForeground(ColorScheme scheme) {
    return isDark(scheme) ? rgb(1.0, 0.78, 0.36) : rgb(0.8, 0.47, 0.04);
}

QColor statusCurrentForeground(ColorScheme scheme) {
    return isDark(scheme) ? rgb(0.55, 0.88, 0.62) : rgb(0.19, 0.66, 0.32);
}

QColor statusTint(const QColor &color, ColorScheme scheme) {
    return withOpacity(color, isDark(scheme) ? 0.22 : 0.14);
}

QColor errorFill(ColorScheme scheme) {
    // The dark scheme uses its own red at 0.18; the light scheme uses the system red at 0.08.
    return isDark(scheme) ? withOpacity(rgb(1.0, 0.38, 0.36), 0.18)
                          : withOpacity(red(ColorScheme::light), 0.08);
}

void announce(const QString &text) {
    StyleEnvironment::instance().announce(text);
}

} // namespace moorvane::MoorvaneStyle
