#pragma once

#include "core/dock/DockApplicator.h"
#include "core/store/DockStore.h"
#include "core/switching/SwitchActions.h"
#include "platform/linux/LinuxBundleInspector.h"
#include "platform/linux/LinuxProcessRunner.h"
#include "platform/linux/LinuxUserDefaults.h"
#include "platform/linux/LinuxWorkspace.h"
#include "platform/linux/PlistFileDockPreferenceDomain.h"

#include <memory>

namespace moorvane {

// The composition root: the real services of this machine and the store built on them, in
// the order the application starts them.
class AppServices {
public:
    // Without dialogs nothing is asked and no failure is shown in a window: the store's last
    // error says what went wrong.
    explicit AppServices(SwitchDialogs *dialogs = nullptr,
                         ApplyFailurePresenter *failurePresenter = nullptr);

    DockApplicator &applicator() { return m_applicator; }
    SwitchActions &switchActions() { return m_switchActions; }
    DockStore &store() { return *m_store; }
    platform::UserDefaults &defaults() { return m_defaults; }

private:
    PlistFileDockPreferenceDomain m_domain;
    LinuxBundleInspector m_bundles;
    LinuxWorkspace m_workspace;
    LinuxProcessRunner m_processes;
    LinuxUserDefaults m_defaults;
    DockApplicator m_applicator;
    SwitchActions m_switchActions;
    std::unique_ptr<DockStore> m_store;
};

} // namespace moorvane
