#pragma once

#include "core/dock/DockApplicator.h"
#include "core/store/DockStore.h"
#include "platform/linux/LinuxBundleInspector.h"
#include "platform/linux/PlistFileDockPreferenceDomain.h"

#include <memory>

namespace moorvane {

// The composition root: the real services of this machine and the store built on them, in
// the order the application starts them.
class AppServices {
public:
    AppServices();

    DockApplicator &applicator() { return m_applicator; }
    DockStore &store() { return *m_store; }

private:
    PlistFileDockPreferenceDomain m_domain;
    LinuxBundleInspector m_bundles;
    DockApplicator m_applicator;
    std::unique_ptr<DockStore> m_store;
};

} // namespace moorvane
