#pragma once

#include "core/dock/DockApplicator.h"
#include "core/dock/PreferenceFileDockTarget.h"
#include "core/store/DockDraft.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "core/switching/SwitchActions.h"
#include "platform/InstalledAppScanner.h"
#include "platform/linux/apps/DesktopEntryInspector.h"
#include "platform/linux/apps/DesktopEntryWorkspace.h"
#include "platform/linux/gnome/GnomeSettingsSource.h"
#include "platform/linux/system/LinuxBundleInspector.h"
#include "platform/linux/system/LinuxProcessRunner.h"
#include "platform/linux/system/LinuxUserDefaults.h"
#include "platform/linux/system/LinuxWorkspace.h"
#include "platform/linux/system/PlistFileDockPreferenceDomain.h"
#include "services/DockDetection.h"

#include <memory>

namespace moorvane {

// The composition root of both programs: this machine's real services, the dock they drive
// (chosen at start: the Mac's preference file and its restart, the GNOME Shell's dash, Plank,
// or none), and the store and the switcher built on them once a caller opens the store. Reading
// the Dock needs no store, so a command that only reads never takes the library's lock.
class AppServices {
public:
    // Without dialogs nothing is asked. The application's main thread never waits for the
    // application folders to be read; a command does.
    explicit AppServices(SwitchDialogs *dialogs = nullptr,
                         LinuxWorkspace::Lookup lookup = LinuxWorkspace::Lookup::waits);

    // Where the library's folder lives: the user's data folder.
    static QString baseFolder();
    // What no export may write over or into: the support folder and all it holds (the
    // library, its lock, kept copies, backups), the Dock's preferences.
    static QStringList ownFiles();

    // A dock of this desktop the person may choose to drive.
    struct DockOption {
        QString name;
        DockDetection::Kind kind = DockDetection::Kind::none;
        QString plankDock{};
    };
    // GNOME's dock and each of Plank's docks where they are found, asked afresh; the choice
    // takes effect at the next start.
    QList<DockOption> dockOptions();
    // Which of `options` is driven now; -1 for none.
    int drivenOption(const QList<DockOption> &options) const;
    void chooseDock(const DockOption &option);

    DockTarget &target() { return *m_target; }
    // The dock being driven, in words for the user: "Dash to Dock (GNOME Shell)".
    const QString &targetName() const { return m_targetName; }
    platform::UserDefaults &defaults() { return m_defaults; }
    SwitchActions &switchActions() { return m_switchActions; }
    // The applications of the desktop the dock belongs to: the Mac's bundles for the Mac's
    // Dock, desktop entries for a Linux dock.
    const platform::Workspace &workspace() const;
    const platform::BundleInspector &bundles() const;
    // Where a file dialog choosing an application opens: the first application folder of the
    // Mac, or the first folder of desktop entries that holds any.
    QString applicationsFolder() const;
    // Shared with the worker threads that scan: a scan may outlive the window that began it.
    std::shared_ptr<const platform::InstalledAppScanner> installedApps() const {
        return m_installedApps;
    }

    // Opens the store, taking the library's lock for this role (waiting a little while a
    // command holds it), the draft over it and the switcher; the same store on later calls.
    DockLibraryStore &openStore(LibraryLock::Role role);
    // The store, the draft and the switcher once opened.
    DockLibraryStore &store() { return *m_store; }
    DockDraft &draft() { return *m_draft; }
    DockSwitcher &switcher() { return *m_switcher; }

private:
    bool drivesMac() const { return m_kind == DockDetection::Kind::mac; }
    // The Plank dock the person chose, when Plank still lists it; its first dock otherwise.
    QString plankDock();
    platform::Workspace &chosenWorkspace();

    GnomeSettingsSource m_gnome;
    DockDetection::Kind m_kind;
    PlistFileDockPreferenceDomain m_domain;
    LinuxBundleInspector m_bundles;
    LinuxWorkspace m_workspace;
    DesktopEntryInspector m_desktopEntries;
    DesktopEntryWorkspace m_desktopWorkspace;
    LinuxProcessRunner m_processes;
    LinuxUserDefaults m_defaults;
    std::shared_ptr<const platform::InstalledAppScanner> m_installedApps;
    DockApplicator m_applicator;
    std::unique_ptr<DockTarget> m_target;
    QString m_targetName;
    // The Plank dock driven, when Plank is.
    QString m_plankDock;
    SwitchActions m_switchActions;
    std::unique_ptr<DockLibraryStore> m_store;
    std::unique_ptr<DockDraft> m_draft;
    std::unique_ptr<DockSwitcher> m_switcher;
};

} // namespace moorvane
