#pragma once

#include "platform/Workspace.h"

namespace moorvane {

// The applications of a Linux desktop: desktop entries, named by their desktop file ID without
// ".desktop" and found at their entry file (see DesktopEntryAppScanner), running as the
// DesktopProcessScanner finds them. Launching goes through GIO, which runs the entry's Exec
// without a shell; windows are reached through the window manager on X11.
class DesktopEntryWorkspace final : public platform::Workspace {
public:
    // The entry the data folders' precedence picks for the ID; none for a Hidden one.
    std::optional<QString> applicationPath(const QString &bundleIdentifier) const override;
    // One per running instance, in ascending order of its first process; an entry marked
    // NoDisplay is not a regular application.
    QList<RunningApplication> runningApplications() const override;
    // Asks every instance's windows to close through the window manager where it has any and
    // the window manager closes windows on request, else sends the instance's first process
    // SIGTERM. Never SIGKILL.
    void terminate(const QString &bundleIdentifier) override;
    bool activateRunningInstance(const QString &bundleIdentifier) override;
    // Only entries of the data folders' "applications" folders are launched, as desktops
    // launch only those without asking: a path from elsewhere (a downloaded file named in an
    // imported dock) never runs.
    void openApplication(const QString &applicationPath) override;
    void open(const QUrl &target, const QString &applicationPath) override;
    // The application this process is the first process of; none when it was not started as
    // one (from a terminal, say).
    std::optional<QString> ownBundleIdentifier() const override;
    // None: a Linux dock is part of the desktop's shell, not a process of its own that a switch
    // waits for.
    QList<qint64> dockProcessIds() const override;

private:
    static void launch(const QString &applicationPath, const QList<QUrl> &targets);
};

} // namespace moorvane
