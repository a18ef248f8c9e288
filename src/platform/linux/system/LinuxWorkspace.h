#pragma once

#include "platform/Workspace.h"
#include "platform/linux/system/ApplicationIndex.h"

#include <QStringList>
#include <mutex>

namespace moorvane {

// Applications on Linux are `.app` bundles as on macOS: a folder with Contents/Info.plist
// and its executable in Contents/MacOS. Installed ones are found in the usual application
// folders (or those of MOORVANE_APPLICATION_DIRS), running ones are the user's processes
// whose executable lies inside a bundle.
class LinuxWorkspace final : public platform::Workspace {
public:
    LinuxWorkspace();
    // The folders searched for installed applications, each one folder deep.
    explicit LinuxWorkspace(const QStringList &applicationFolders);

    // /Applications, /System/Applications, /System/Applications/Utilities and
    // ~/Applications, or the colon-separated list in MOORVANE_APPLICATION_DIRS when it is set
    // and not empty (empty parts are ignored).
    static QStringList defaultApplicationFolders();

    std::optional<QString> applicationPath(const QString &bundleIdentifier) const override;
    QList<RunningApplication> runningApplications() const override;
    void terminate(const QString &bundleIdentifier) override;
    bool activateRunningInstance(const QString &bundleIdentifier) override;
    void openApplication(const QString &applicationPath) override;
    void open(const QUrl &target, const QString &applicationPath) override;
    std::optional<QString> ownBundleIdentifier() const override;
    // The user's processes named "Dock", the name `killall Dock` ends.
    QList<qint64> dockProcessIds() const override;

private:
    static void launch(const QString &applicationPath, const QStringList &arguments);

    // Looking an application up reads the folders only when they changed: the index is a
    // cache behind a const question, shared by whichever thread asks.
    mutable std::mutex m_indexLock;
    mutable ApplicationIndex m_index;
};

} // namespace moorvane
