/*
 * Opens a fresh X11 connection and rescans processes on every call, keeping no state between them.
 * Instances come from DesktopProcessScanner, and windows are matched to them by process id.
 * Without a display the window list is empty, so only process data is used. Launches are limited
 * to entries inside the applications folders.
 */
#include "platform/linux/apps/DesktopEntryWorkspace.h"

#include "platform/linux/apps/ApplicationFolders.h"
#include "platform/linux/apps/DesktopAppInfo.h"
#include "platform/linux/apps/DesktopProcessScanner.h"
#include "platform/linux/x11/X11ClientWindows.h"

#include <csignal>
#include <unistd.h>

namespace moorvane {

namespace {

// The windows of the display, none without one.
QList<X11ClientWindows::Window> windowsOf(const std::optional<X11ClientWindows> &clients) {
    // With no connection the list is empty, so scanning and matching still run without a display.
    return clients ? clients->windows() : QList<X11ClientWindows::Window>();
}

QList<quint32> windowsOfInstance(const std::optional<X11ClientWindows> &clients,
                                 const DesktopProcessScanner::Instance &instance) {
    QList<quint32> found;
    for (const X11ClientWindows::Window &window : windowsOf(clients)) {
        // A window whose process id is unknown can never be matched to an instance.
        if (window.pid && instance.processes.contains(*window.pid)) {
            found.append(window.id);
        }
    }
    return found;
}

} // namespace

std::optional<QString>
DesktopEntryWorkspace::applicationPath(const QString &bundleIdentifier) const {
    // An empty ID would otherwise look up the bare name ".desktop".
    if (bundleIdentifier.isEmpty()) {
        return std::nullopt;
    }
    const std::optional<DesktopAppInfo> entry =
        DesktopAppInfo::fromDesktopFileId(bundleIdentifier + QStringLiteral(".desktop"));
    return entry ? std::optional<QString>(entry->filePath()) : std::nullopt;
}

QList<platform::Workspace::RunningApplication> DesktopEntryWorkspace::runningApplications() const {
    QList<RunningApplication> running;
    for (const DesktopProcessScanner::Instance &instance :
         DesktopProcessScanner::scan(windowsOf(X11ClientWindows::open()))) {
        running.append(RunningApplication{instance.applicationId, instance.isRegular});
    }
    return running;
}

void DesktopEntryWorkspace::terminate(const QString &bundleIdentifier) {
    std::optional<X11ClientWindows> clients = X11ClientWindows::open();
    const bool windowsClose = clients && clients->canClose();
    for (const DesktopProcessScanner::Instance &instance :
         DesktopProcessScanner::scan(windowsOf(clients))) {
        if (instance.applicationId != bundleIdentifier) {
            continue;
        }
        const QList<quint32> windows = windowsOfInstance(clients, instance);
        // Every matching instance is handled. One without windows, or whose window manager will
        // not close windows, gets SIGTERM at its first process instead.
        if (windowsClose && !windows.isEmpty()) {
            for (const quint32 window : windows) {
                clients->close(window);
            }
        } else {
            // One that has ended meanwhile fails with ESRCH: nothing left to ask.
            ::kill(static_cast<pid_t>(instance.pid), SIGTERM);
        }
    }
}

bool DesktopEntryWorkspace::activateRunningInstance(const QString &bundleIdentifier) {
    std::optional<X11ClientWindows> clients = X11ClientWindows::open();
    for (const DesktopProcessScanner::Instance &instance :
         DesktopProcessScanner::scan(windowsOf(clients))) {
        if (instance.applicationId == bundleIdentifier) {
            // The list is empty when there is no connection, so activate is only reached with one.
            // The call returns true on the first matching instance even if it has no window to
            // raise.
            for (const quint32 window : windowsOfInstance(clients, instance)) {
                clients->activate(window);
            }
            return true;
        }
    }
    return false;
}

void DesktopEntryWorkspace::openApplication(const QString &applicationPath) {
    launch(applicationPath, {});
}

void DesktopEntryWorkspace::open(const QUrl &target, const QString &applicationPath) {
    launch(applicationPath, {target});
}

std::optional<QString> DesktopEntryWorkspace::ownBundleIdentifier() const {
    const qint64 self = ::getpid();
    // No windows are passed, so this process is recognised only through its launch environment or
    // its systemd unit.
    for (const DesktopProcessScanner::Instance &instance : DesktopProcessScanner::scan()) {
        if (instance.pid == self) {
            return instance.applicationId;
        }
    }
    return std::nullopt;
}

QList<qint64> DesktopEntryWorkspace::dockProcessIds() const {
    return {};
}

void DesktopEntryWorkspace::launch(const QString &applicationPath, const QList<QUrl> &targets) {
    // The path must lie below an applications folder before the file is read; the launch result is
    // dropped, as Workspace requests report no failure.
    if (!ApplicationFolders::applicationIdOf(applicationPath)) {
        return;
    }
    if (const std::optional<DesktopAppInfo> entry = DesktopAppInfo::fromFile(applicationPath)) {
        entry->launch(targets);
    }
}

} // namespace moorvane
