#include "services/AppServices.h"

#include "core/dock/UnsupportedDockTarget.h"
#include "core/store/SupportFolder.h"
#include "platform/linux/apps/ApplicationFolders.h"
#include "platform/linux/apps/DesktopEntryAppScanner.h"
#include "platform/linux/gnome/GnomeDockTarget.h"
#include "platform/linux/system/LinuxInstalledAppScanner.h"
#include "platform/linux/system/PlatformPaths.h"

#include <QDir>

namespace moorvane {

AppServices::AppServices(SwitchDialogs *dialogs, LinuxWorkspace::Lookup lookup)
    : m_gnome(GnomeSettingsSource::system())
    , m_kind(DockDetection::choose(
          DockDetection::probe(m_gnome, PlatformPaths::dockPreferencesPath())))
    , m_domain(PlatformPaths::dockPreferencesPath())
    , m_workspace(lookup)
    , m_installedApps(drivesMac() ? std::shared_ptr<const platform::InstalledAppScanner>(
                                        std::make_shared<LinuxInstalledAppScanner>())
                                  : std::make_shared<DesktopEntryAppScanner>())
    , m_applicator(m_domain, m_bundles, m_workspace, m_processes)
    , m_switchActions(chosenWorkspace(), m_defaults, dialogs) {
    switch (m_kind) {
    case DockDetection::Kind::mac:
        m_target = std::make_unique<PreferenceFileDockTarget>(m_applicator);
        m_targetName = QStringLiteral("the Mac's Dock, through its preference file");
        break;
    case DockDetection::Kind::gnome: {
        auto shell = std::make_unique<GnomeDockTarget>(m_gnome);
        m_targetName = shell->name();
        m_target = std::move(shell);
        break;
    }
    case DockDetection::Kind::none:
        m_target = std::make_unique<UnsupportedDockTarget>();
        m_targetName = QStringLiteral("none (no supported dock found on this desktop)");
        break;
    }
}

platform::Workspace &AppServices::chosenWorkspace() {
    if (drivesMac()) {
        return m_workspace;
    }
    return m_desktopWorkspace;
}

const platform::Workspace &AppServices::workspace() const {
    if (drivesMac()) {
        return m_workspace;
    }
    return m_desktopWorkspace;
}

const platform::BundleInspector &AppServices::bundles() const {
    if (drivesMac()) {
        return m_bundles;
    }
    return m_desktopEntries;
}

QString AppServices::applicationsFolder() const {
    if (drivesMac()) {
        return LinuxWorkspace::defaultApplicationFolders().value(0);
    }
    const QStringList folders = ApplicationFolders::folders();
    for (const QString &folder : folders) {
        if (!QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files).isEmpty()) {
            return folder;
        }
    }
    return folders.value(0);
}

QString AppServices::baseFolder() {
    return DockLibraryStore::defaultBaseFolder();
}

QStringList AppServices::ownFiles() {
    return {SupportFolder::pathIn(baseFolder()), PlatformPaths::dockPreferencesPath()};
}

DockLibraryStore &AppServices::openStore(LibraryLock::Role role) {
    if (!m_store) {
        m_store = std::make_unique<DockLibraryStore>(
            *m_target, DockLibraryStore::Options{baseFolder(),
                                                 {},
                                                 role,
                                                 LibraryLock::commandPatience,
                                                 {PlatformPaths::dockPreferencesPath()}});
        m_draft = std::make_unique<DockDraft>(*m_store);
        m_switcher = std::make_unique<DockSwitcher>(*m_draft, *m_target, &m_switchActions);
    }
    return *m_store;
}

} // namespace moorvane
