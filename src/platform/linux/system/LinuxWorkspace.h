#pragma once

#include "platform/Workspace.h"
#include "platform/linux/system/ApplicationIndex.h"

#include <QStringList>
#include <memory>

namespace moorvane {

// Applications on Linux are `.app` bundles as on macOS: a folder with Contents/Info.plist
// and its executable in Contents/MacOS. Installed ones are found in the usual application
// folders (or those of MOORVANE_APPLICATION_DIRS), running ones are the user's processes
// whose executable lies inside a bundle.
class LinuxWorkspace final : public platform::Workspace {
public:
    // How looking up an installed application by identifier waits for the folders to be read.
    enum class Lookup {
        // Every caller waits for a reading when the folders changed: a command, whose answers
        // must be those of the disk.
        waits,
        // The main thread never waits: it is answered from the last reading while a new one
        // runs on Qt's thread pool (none known before the first reading ends, when no cache
        // file held one), so that a window or a bus answer is never held up by the disk.
        // Other threads wait as above.
        mainThreadNeverWaits,
    };

    // The default folders, remembered between runs in the user's cache folder.
    explicit LinuxWorkspace(Lookup lookup = Lookup::waits);
    // The folders searched for installed applications, each one folder deep; the answers are
    // remembered in the cache file between runs, unless it is empty.
    explicit LinuxWorkspace(const QStringList &applicationFolders,
                            const QString &indexCacheFile = QString(),
                            Lookup lookup = Lookup::waits);
    ~LinuxWorkspace() override;
    LinuxWorkspace(const LinuxWorkspace &) = delete;
    LinuxWorkspace &operator=(const LinuxWorkspace &) = delete;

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
    struct IndexState;

    static void launch(const QString &applicationPath, const QStringList &arguments);
    std::optional<QString> pathWithoutWaiting(const QString &bundleIdentifier) const;
    void refreshInBackground() const;

    // Looking an application up reads the folders only when they changed: the index is a
    // cache behind a const question, shared by whichever thread asks, and with a reading on
    // the thread pool, which may outlive this object.
    std::shared_ptr<IndexState> m_index;
    Lookup m_lookup;
};

} // namespace moorvane
