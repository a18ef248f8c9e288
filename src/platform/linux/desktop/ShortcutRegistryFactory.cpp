/*
 * Chooses and builds the platform's shortcut registry. create reads Qt's platform name and the
 * WAYLAND_DISPLAY and DISPLAY variables, and session classifies them. On Wayland it asks the bus
 * whether a global-shortcuts portal exists, blocking for up to portalTimeoutMs.
 */
#include "platform/linux/desktop/ShortcutRegistryFactory.h"

#include "platform/linux/desktop/PortalShortcutRegistry.h"
#include "platform/linux/desktop/UnavailableShortcutRegistry.h"
#include "platform/linux/desktop/X11ShortcutRegistry.h"

#include <QGuiApplication>

namespace moorvane {

std::unique_ptr<platform::ShortcutRegistry>
ShortcutRegistryFactory::create(platform::UserDefaults &defaults) {
    return create(defaults, QDBusConnection::sessionBus());
}

std::unique_ptr<platform::ShortcutRegistry>
ShortcutRegistryFactory::create(platform::UserDefaults &defaults, const QDBusConnection &bus) {
    // Without a QGuiApplication there is no platform name, so session decides from the environment
    // variables alone.
    const QString qtPlatform = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
                                   ? QGuiApplication::platformName()
                                   : QString();
    if (session(qtPlatform, qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY")) == Session::wayland) {
        // This call blocks the caller for up to 500 ms when the portal is slow or absent.
        if (PortalShortcutRegistry::isOfferedOn(bus, portalTimeoutMs)) {
            return std::make_unique<PortalShortcutRegistry>(defaults, bus);
        }
        return std::make_unique<UnavailableShortcutRegistry>(
            defaults, QStringLiteral("Global shortcuts need an X11 session here: Wayland does "
                                     "not let applications set shortcuts that work in every "
                                     "application, and this desktop offers no global shortcuts "
                                     "of its own."));
    }
    // Reached for every non-Wayland result, including no display at all, where the X11 registry
    // reports the failure itself.
    return std::make_unique<X11ShortcutRegistry>(defaults);
}

ShortcutRegistryFactory::Session ShortcutRegistryFactory::session(const QString &qtPlatform,
                                                                  const QByteArray &waylandDisplay,
                                                                  const QByteArray &x11Display) {
    // A prefix match accepts any Qt Wayland platform name, not only the exact name "wayland".
    if (qtPlatform.startsWith(QLatin1String("wayland"))) {
        return Session::wayland;
    }
    // Example: DISPLAY ":0" and WAYLAND_DISPLAY "wayland-0" under the xcb platform gives x11
    // (Xwayland); an empty DISPLAY with WAYLAND_DISPLAY set gives wayland.
    if (x11Display.isEmpty() && !waylandDisplay.isEmpty()) {
        return Session::wayland;
    }
    return Session::x11;
}

} // namespace moorvane
