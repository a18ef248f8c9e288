#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace moorvane {

// The systemd unit a desktop starts an application in names the application:
// "app[-<launcher>]-<id>-<random>.scope" or "app[-<launcher>]-<id>[@<random>].service", with
// the desktop file ID (without ".desktop") escaped as unit names are ("-" as "\x2d").
class SystemdAppUnit {
public:
    // The application ID a process's control group (the text of /proc/PID/cgroup) names by its
    // innermost unit; none when that unit is not an application's. The ID is not checked
    // against the installed applications.
    static std::optional<QString> applicationId(const QByteArray &cgroupFile);
    // The application ID of one unit name, e.g. "app-gnome-org.gnome.Nautilus-4242.scope".
    static std::optional<QString> applicationIdOfUnit(const QByteArray &unitName);
};

} // namespace moorvane
