#include "app/AppServices.h"

#include "platform/linux/PlatformPaths.h"

namespace moorvane {

AppServices::AppServices()
    : m_domain(PlatformPaths::dockPreferencesPath())
    , m_applicator(m_domain, m_bundles)
    , m_store(std::make_unique<DockStore>(m_applicator,
                                          DockStore::Options{DockStore::defaultBaseFolder(), {}})) {
}

} // namespace moorvane
