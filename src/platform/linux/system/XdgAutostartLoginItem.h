#pragma once

#include "platform/LoginItemRegistry.h"

#include <QString>

namespace moorvane {

// The login item as an XDG autostart entry, app.moorvane.Moorvane.desktop in the autostart
// folder of the user's configuration folder ($XDG_CONFIG_HOME/autostart), which the desktop
// runs when the user logs in. The entry is Moorvane's when its command is a program followed
// by the login argument and nothing else; any other command in that file is the user's own,
// reads as not registered, and is replaced only by registering. The desktop hides an entry
// with Hidden=true or X-GNOME-Autostart-enabled=false, so that reads as not registered too.
class XdgAutostartLoginItem final : public platform::LoginItemRegistry {
public:
    // programPath: the application's executable, the one the entry starts.
    explicit XdgAutostartLoginItem(const QString &programPath);

    // Where the entry lives, found afresh on every call.
    static QString entryPath();

    Status status() const override;
    // Writes the whole entry at once: a failure leaves the old file, or none, and no part of
    // the new one.
    std::optional<QString> registerItem() override;
    std::optional<QString> unregisterItem() override;

private:
    QString m_programPath;
};

} // namespace moorvane
