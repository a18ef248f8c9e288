#pragma once

#include "core/store/DockStore.h"

namespace moorvane {

// The store's signals for everything the selected dock's status follows (its draft, the
// library, applying, and what the Dock shows): whatever shows "dirty", "on the Dock" or the
// save and use choices listens to all of them, and to no others.
class StatusSignals {
public:
    template <typename Receiver, typename Slot>
    static void connect(DockStore &store, Receiver *receiver, Slot slot) {
        for (const auto changed :
             {&DockStore::libraryChanged, &DockStore::selectedProfileIDChanged,
              &DockStore::draftNameChanged, &DockStore::draftColorChanged,
              &DockStore::draftItemsChanged, &DockStore::draftOthersChanged,
              &DockStore::draftAppearanceChanged, &DockStore::draftQuitOthersChanged,
              &DockStore::isApplyingChanged, &DockStore::liveSignatureChanged}) {
            QObject::connect(&store, changed, receiver, slot);
        }
    }
};

} // namespace moorvane
