#include "services/AppServices.h"

#include "core/store/SupportFolder.h"
#include "platform/linux/system/LinuxInstalledAppScanner.h"
#include "platform/linux/system/PlatformPaths.h"

namespace moorvane {

AppServices::AppServices(SwitchDialogs *dialogs)
    : m_domain(PlatformPaths::dockPreferencesPath())
    , m_installedApps(std::make_shared<LinuxInstalledAppScanner>())
    , m_applicator(m_domain, m_bundles, m_workspace, m_processes)
    , m_target(m_applicator)
    , m_switchActions(m_workspace, m_defaults, dialogs) {}

QString AppServices::baseFolder() {
    return DockLibraryStore::defaultBaseFolder();
}

QStringList AppServices::ownFiles() {
    const QString support = SupportFolder::pathIn(baseFolder());
    return {support + QLatin1Char('/') + SupportFolder::libraryFileName,
            support + QLatin1Char('/') + SupportFolder::backupsFolderName,
            PlatformPaths::dockPreferencesPath()};
}

DockLibraryStore &AppServices::openStore(LibraryLock::Role role) {
    if (!m_store) {
        m_store = std::make_unique<DockLibraryStore>(
            m_target, DockLibraryStore::Options{baseFolder(),
                                                {},
                                                role,
                                                LibraryLock::commandPatience,
                                                {PlatformPaths::dockPreferencesPath()}});
        m_draft = std::make_unique<DockDraft>(*m_store);
        m_switcher = std::make_unique<DockSwitcher>(*m_draft, m_target, &m_switchActions);
    }
    return *m_store;
}

} // namespace moorvane
