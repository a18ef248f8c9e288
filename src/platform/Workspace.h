#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

namespace moorvane::platform {

// The applications of this machine: where they are installed, which of them run, and asking
// them to quit, to come forward or to open something. Requests never wait for the
// application, and their failures are not reported: an application may refuse or be gone.
class Workspace {
public:
    struct RunningApplication {
        std::optional<QString> bundleIdentifier;
        // An ordinary application with windows and menus, as opposed to a background agent.
        bool isRegular = true;

        bool operator==(const RunningApplication &) const = default;
    };

    virtual ~Workspace() = default;

    // The path of the installed application bundle with this identifier; none when no
    // application has it.
    virtual std::optional<QString> applicationPath(const QString &bundleIdentifier) const = 0;
    // The user's running applications, in the order the system lists them.
    virtual QList<RunningApplication> runningApplications() const = 0;
    // Politely asks every running instance with this identifier to quit: never forces it and
    // never waits for it to go.
    virtual void terminate(const QString &bundleIdentifier) = 0;
    // Brings the first running instance with this identifier forward with all its windows.
    // False when none is running.
    virtual bool activateRunningInstance(const QString &bundleIdentifier) = 0;
    // Launches the application bundle at the path and brings it forward.
    virtual void openApplication(const QString &applicationPath) = 0;
    // Asks the application bundle at the path to open a file, folder or web address.
    virtual void open(const QUrl &target, const QString &applicationPath) = 0;
    // The identifier of the bundle this program runs from; none outside a bundle.
    virtual std::optional<QString> ownBundleIdentifier() const = 0;
    // The process ids of the user's running Dock, in ascending order: none while it is down,
    // and two for the moment when a restarted Dock starts before the old one has gone.
    virtual QList<qint64> dockProcessIds() const = 0;
};

} // namespace moorvane::platform
