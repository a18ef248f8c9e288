#pragma once

#include "core/switching/SwitchOutcome.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QUuid>

namespace moorvane {

class DockLibraryStore;
class DockSwitcher;

namespace platform {
class ShortcutRegistry;
}

// Names the global shortcuts (the next dock, and one per dock), attaches what each does and
// keeps the per-dock ones in step with the library: a dock's shortcut exists from the moment
// the dock does, and its recorded combination is forgotten when the dock is deleted. The
// store and the registry must outlive the service; the switcher must outlive the registry,
// whose actions call it. Main thread only.
class HotkeyService {
public:
    HotkeyService(DockLibraryStore &store, DockSwitcher &switcher,
                  platform::ShortcutRegistry &registry);

    HotkeyService(const HotkeyService &) = delete;
    HotkeyService &operator=(const HotkeyService &) = delete;

    // Attaches the shortcuts for the docks there are now and follows the library from then on.
    // Later calls do nothing.
    void start();

    bool isStarted() const { return m_started; }
    // The docks whose shortcut has its action attached.
    const QSet<QUuid> &registeredIDs() const { return m_registeredIDs; }

private:
    static void reportRefusal(const SwitchOutcome &outcome);
    void libraryChanged();
    void sync();

    DockLibraryStore &m_store;
    DockSwitcher &m_switcher;
    platform::ShortcutRegistry &m_registry;
    bool m_started = false;
    QSet<QUuid> m_registeredIDs;
    // The docks' ids at the last change seen: edits that keep them and the names (a new
    // colour, new tiles) need no sync.
    QList<QUuid> m_lastIDs;
    // And their names, which the desktop may show beside each shortcut.
    QStringList m_lastNames;
    // Owns the connection to the store and the pending syncs, so that neither reaches a
    // service that is gone.
    QObject m_context;
};

} // namespace moorvane
