/*
 * Wires this machine's real platform services into the applicator, the switch actions and the
 * store.
 */
#include "app/AppServices.h"

#include "platform/linux/PlatformPaths.h"

namespace moorvane {

// Members are initialised in declaration order, so each service exists before the applicator,
// actions and store that are handed references to it.
AppServices::AppServices(SwitchDialogs *dialogs, ApplyFailurePresenter *failurePresenter)
    : m_domain(PlatformPaths::dockPreferencesPath())
    , m_applicator(m_domain, m_bundles, m_workspace, m_processes)
    , m_switchActions(m_workspace, m_defaults, dialogs)
    , m_store(std::make_unique<DockStore>(
          m_applicator,
          DockStore::Options{
              DockStore::defaultBaseFolder(), {}, &m_switchActions, failurePresenter})) {}

} // namespace moorvane
