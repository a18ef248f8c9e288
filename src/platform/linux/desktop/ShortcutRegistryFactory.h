#pragma once

#include "platform/ShortcutRegistry.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QString>
#include <memory>

namespace moorvane {

namespace platform {
class UserDefaults;
}

// Picks the shortcut registry this session can have: X11 key grabs on an X display; on
// Wayland, where a client cannot watch the keyboard of other applications, the desktop's global
// shortcuts portal where it has one, and nothing otherwise.
class ShortcutRegistryFactory {
public:
    enum class Session { x11, wayland };

    // How long a Wayland session's portal may take to say whether it offers global shortcuts.
    static constexpr int portalTimeoutMs = 500;

    // The registry for this process's session; its combinations live in the settings, which
    // must outlive it.
    static std::unique_ptr<platform::ShortcutRegistry> create(platform::UserDefaults &defaults);
    // The same, with the portal looked for on the given bus instead of the session bus.
    static std::unique_ptr<platform::ShortcutRegistry> create(platform::UserDefaults &defaults,
                                                              const QDBusConnection &bus);

    // Wayland when Qt draws on Wayland, or when there is a Wayland display and no X display;
    // X11 otherwise, which tells for itself when there is no display at all. An X display
    // next to a Wayland one is Xwayland: its grabs reach further on some desktops than others,
    // but they are all the application can have there.
    static Session session(const QString &qtPlatform, const QByteArray &waylandDisplay,
                           const QByteArray &x11Display);
};

} // namespace moorvane
