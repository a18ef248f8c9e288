#include "services/AppServices.h"

#include "core/store/SupportFolder.h"
#include "platform/linux/system/LinuxInstalledAppScanner.h"
#include "platform/linux/system/PlatformPaths.h"

namespace moorvane {

AppServices::AppServices(SwitchDialogs *dialogs, ApplyFailurePresenter *failurePresenter)
    : m_domain(PlatformPaths::dockPreferencesPath())
    , m_installedApps(std::make_shared<LinuxInstalledAppScanner>())
    , m_applicator(m_domain, m_bundles, m_workspace, m_processes)
    , m_switchActions(m_workspace, m_defaults, dialogs)
    , m_failurePresenter(failurePresenter) {}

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
            m_applicator, DockStore::Options{baseFolder(),
                                             {},
                                             &m_switchActions,
                                             m_failurePresenter,
                                             role,
                                             LibraryLock::commandPatience,
                                             {PlatformPaths::dockPreferencesPath()}});
    }
    return *m_store;
}

} // namespace moorvane
