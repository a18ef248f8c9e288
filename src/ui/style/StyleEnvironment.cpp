/*
 * Keeps one shared StyleEnvironment that answers appearance and motion questions from attached
 * accessibility settings, falling back to the application palette, and emits changed only when the
 * combined preferences differ from the last ones. Refreshes come from the settings' change
 * handler, installed by attach, and from an application-wide event filter for palette changes.
 * Each refresh first reconciles the application palette with any stated scheme, swapping in a
 * SchemePalette and remembering the desktop's own, then compares preferences.
 */
#include "ui/style/StyleEnvironment.h"

#include "platform/AccessibilityAnnouncer.h"
#include "ui/style/SchemePalette.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>

namespace moorvane {

using platform::ColorScheme;

StyleEnvironment::Attachment::Attachment(platform::AccessibilitySettings *settings,
                                         platform::AccessibilityAnnouncer *announcer) {
    instance().attach(settings, announcer);
}

StyleEnvironment::Attachment::~Attachment() {
    instance().detach();
}

StyleEnvironment &StyleEnvironment::instance() {
    // QPointer clears itself if the application deletes the environment, so a later call builds a
    // fresh one.
    static QPointer<StyleEnvironment> environment;
    if (!environment) {
        environment = new StyleEnvironment(QCoreApplication::instance());
    }
    return *environment;
}

StyleEnvironment::StyleEnvironment(QObject *parent)
    : QObject(parent) {
    if (QCoreApplication *application = QCoreApplication::instance()) {
        application->installEventFilter(this);
    }
    // Seeds the comparison, so the first refresh emits only if something differs from this start.
    m_last = preferences();
}

void StyleEnvironment::attach(platform::AccessibilitySettings *settings,
                              platform::AccessibilityAnnouncer *announcer) {
    if (m_settings) {
        // The old settings stop calling back into this object before they are replaced.
        m_settings->setChangeHandler({});
    }
    m_settings = settings;
    m_announcer = announcer;
    if (m_settings) {
        m_settings->setChangeHandler([this] { refresh(); });
    }
    // Runs on every attach, detach included, so the palette and listeners follow the new services
    // at once.
    refresh();
}

void StyleEnvironment::detach() {
    attach(nullptr, nullptr);
}

ColorScheme StyleEnvironment::colorScheme() const {
    if (m_settings) {
        if (const std::optional<ColorScheme> stated = m_settings->colorScheme()) {
            return *stated;
        }
    }
    return schemeOf(QGuiApplication::palette());
}

bool StyleEnvironment::reduceMotion() const {
    return m_settings && m_settings->reduceMotion();
}

bool StyleEnvironment::reduceTransparency() const {
    return m_settings && m_settings->reduceTransparency();
}

std::optional<Motion> StyleEnvironment::unlessReduced(const Motion &motion) const {
    if (reduceMotion()) {
        return std::nullopt;
    }
    return motion;
}

void StyleEnvironment::announce(const QString &text) const {
    if (m_announcer) {
        m_announcer->announce(text);
    }
}

ColorScheme StyleEnvironment::schemeOf(const QPalette &palette) {
    // Lightness alone decides; e.g. a window of 30 under text of 230 reads as dark, and equal
    // lightness counts as light.
    return palette.color(QPalette::Window).lightness() <
                   palette.color(QPalette::WindowText).lightness()
               ? ColorScheme::dark
               : ColorScheme::light;
}

bool StyleEnvironment::eventFilter(QObject *watched, QEvent *event) {
    // Palette changes the kit makes itself are flagged by m_settingPalette and skipped, so setting
    // a palette cannot loop back into refresh.
    if (event->type() == QEvent::ApplicationPaletteChange &&
        watched == QCoreApplication::instance() && !m_settingPalette) {
        // The desktop's theme changed the palette: it is the palette to give back now.
        if (m_ownPalette) {
            m_ownPalette = QGuiApplication::palette();
        }
        refresh();
    }
    return QObject::eventFilter(watched, event);
}

StyleEnvironment::Preferences StyleEnvironment::preferences() const {
    return {colorScheme(), reduceMotion(), reduceTransparency()};
}

void StyleEnvironment::refresh() {
    showStatedScheme();
    const Preferences now = preferences();
    // The palette was reconciled above even when this returns, so a new desktop palette is
    // re-themed without a scheme change.
    if (now == m_last) {
        return;
    }
    m_last = now;
    Q_EMIT changed();
}

void StyleEnvironment::showStatedScheme() {
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        return;
    }
    const bool states = m_settings && m_settings->colorScheme().has_value();
    // Light is only a placeholder when nothing is stated; the test below returns before it is
    // used.
    const ColorScheme stated = states ? m_settings->colorScheme().value() : ColorScheme::light;
    const QPalette own = m_ownPalette.value_or(QGuiApplication::palette());
    // Nothing stated, or the desktop's palette already shows the stated scheme: any replacement is
    // given back, and nothing more.
    if (!states || schemeOf(own) == stated) {
        if (m_ownPalette) {
            m_ownPalette.reset();
            setApplicationPalette(own);
        }
        return;
    }
    // E.g. a light desktop palette with dark stated: the desktop palette is kept aside and a dark
    // one built from it, keeping its highlight.
    const QPalette shown = SchemePalette::make(stated, own);
    m_ownPalette = own;
    // Set only when it differs from the palette already shown.
    if (QGuiApplication::palette() != shown) {
        setApplicationPalette(shown);
    }
}

void StyleEnvironment::setApplicationPalette(const QPalette &palette) {
    m_settingPalette = true;
    QApplication::setPalette(palette);
    m_settingPalette = false;
}

} // namespace moorvane
