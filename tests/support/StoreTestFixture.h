#pragma once

#include "support/StoreRig.h"

namespace moorvane::testing {

// The part of a store test class that every one of them shares: a fresh rig and fresh docks
// for each test, and a start on the docks' library with the Work dock on the Dock. Docks
// names the file's own docks: a `work` profile and a `library()` holding it.
template <typename Docks> class StoreTestFixture {
protected:
    std::unique_ptr<StoreRig> m_rig;
    Docks m_docks;

    DockLibraryStore &store() { return *m_rig->store; }
    DockDraft &draft() { return *m_rig->draft; }
    void startStandard() {
        m_rig->showOnDock(m_docks.work.items, *m_docks.work.otherItems);
        m_rig->start(m_docks.library());
    }

    // For the test class's init(): QtTest does not run a test whose init failed.
    void setUpRig() {
        m_rig = std::make_unique<StoreRig>();
        QVERIFY(m_rig->isValid());
        m_docks = Docks{};
    }
    void tearDownRig() { m_rig.reset(); }
};

} // namespace moorvane::testing
