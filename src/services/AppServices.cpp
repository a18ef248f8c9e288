#include "services/AppServices.h"

#include "core/dock/UnsupportedDockTarget.h"
#include "core/store/SupportFolder.h"
#include "platform/linux/gnome/GnomeDockTarget.h"
#include "platform/linux/system/LinuxInstalledAppScanner.h"
#include "platform/linux/system/PlatformPaths.h"
#include "services/DockDetection.h"

namespace moorvane {

AppServices::AppServices(SwitchDialogs *dialogs)
    : m_domain(PlatformPaths::dockPreferencesPath())
    , m_installedApps(std::make_shared<LinuxInstalledAppScanner>())
    , m_applicator(m_domain, m_bundles, m_workspace, m_processes)
    , m_switchActions(m_workspace, m_defaults, dialogs) {
    const GnomeSettingsSource gnome = GnomeSettingsSource::system();
    switch (
        DockDetection::choose(DockDetection::probe(gnome, PlatformPaths::dockPreferencesPath()))) {
    case DockDetection::Kind::mac:
        m_target = std::make_unique<PreferenceFileDockTarget>(m_applicator);
        m_targetName = QStringLiteral("the Mac's Dock, through its preference file");
        break;
    case DockDetection::Kind::gnome: {
        auto shell = std::make_unique<GnomeDockTarget>(gnome);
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

QString AppServices::baseFolder() {
    return DockStore::defaultBaseFolder();
}

QStringList AppServices::ownFiles() {
    const QString support = SupportFolder::pathIn(baseFolder());
    return {support + QLatin1Char('/') + SupportFolder::libraryFileName,
            support + QLatin1Char('/') + SupportFolder::backupsFolderName,
            PlatformPaths::dockPreferencesPath()};
}

DockStore &AppServices::openStore(LibraryLock::Role role) {
    if (!m_store) {
        m_store = std::make_unique<DockStore>(
            *m_target, DockStore::Options{baseFolder(),
                                          {},
                                          role,
                                          LibraryLock::commandPatience,
                                          {PlatformPaths::dockPreferencesPath()}});
        m_switcher = std::make_unique<DockSwitcher>(*m_store, *m_target, &m_switchActions);
    }
    return *m_store;
}

} // namespace moorvane
