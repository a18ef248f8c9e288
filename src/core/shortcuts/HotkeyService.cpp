#include "core/shortcuts/HotkeyService.h"

#include "core/shortcuts/HotkeyNames.h"
#include "core/store/DockLibraryStore.h"
#include "core/switching/DockSwitcher.h"
#include "platform/ShortcutRegistry.h"

namespace moorvane {

namespace {

QList<QUuid> idsOf(const DockLibrary &library) {
    QList<QUuid> ids;
    ids.reserve(library.profiles.size());
    for (const DockProfile &profile : library.profiles) {
        ids.append(profile.id);
    }
    return ids;
}

QStringList namesOf(const DockLibrary &library) {
    QStringList names;
    names.reserve(library.profiles.size());
    for (const DockProfile &profile : library.profiles) {
        names.append(profile.name);
    }
    return names;
}

// The words the desktop shows for a shortcut, where it lists them.
const QString nextDockDescription = QStringLiteral("Switch to Next Dock");
QString dockDescription(const QString &name) {
    return QStringLiteral("Use ") + name;
}

} // namespace

HotkeyService::HotkeyService(DockLibraryStore &store, DockSwitcher &switcher,
                             platform::ShortcutRegistry &registry)
    : m_store(store)
    , m_switcher(switcher)
    , m_registry(registry) {}

void HotkeyService::reportRefusal(const SwitchOutcome &outcome) {
    // Any other failure is the store's to show; a press refused while another dock is being
    // applied would otherwise vanish without a word.
    if (outcome.kind() == SwitchOutcome::Kind::busy) {
        qWarning("moorvane: a shortcut was not taken: %s", qUtf8Printable(outcome.reason()));
    }
}

void HotkeyService::start() {
    if (m_started) {
        return;
    }
    m_started = true;
    // A failed switch is the store's to report: the shortcut has no one to tell.
    DockSwitcher &switcher = m_switcher;
    m_registry.define(HotkeyNames::nextDock());
    m_registry.describe(HotkeyNames::nextDock(), nextDockDescription);
    m_registry.setKeyUpAction(HotkeyNames::nextDock(), [&switcher] {
        switcher.request(SwitchRequest::toNextDock(SwitchRequest::Source::shortcut),
                         &HotkeyService::reportRefusal);
    });
    m_lastIDs = idsOf(m_store.library());
    m_lastNames = namesOf(m_store.library());
    sync();
    QObject::connect(&m_store, &DockLibraryStore::libraryChanged, &m_context,
                     [this] { libraryChanged(); });
}

void HotkeyService::libraryChanged() {
    const QList<QUuid> ids = idsOf(m_store.library());
    const QStringList names = namesOf(m_store.library());
    if (ids == m_lastIDs && names == m_lastNames) {
        return;
    }
    m_lastIDs = ids;
    m_lastNames = names;
    // The store is in the middle of an operation when it announces a change: the sync waits
    // until it is done, and then reads the docks as they are, so a dock created and deleted
    // in one go never gets a shortcut.
    QMetaObject::invokeMethod(
        &m_context, [this] { sync(); }, Qt::QueuedConnection);
}

void HotkeyService::sync() {
    const QList<QUuid> docks = idsOf(m_store.library());
    const QSet<QUuid> ids(docks.cbegin(), docks.cend());
    for (const QUuid &id : std::as_const(m_registeredIDs)) {
        if (!ids.contains(id)) {
            // Forgotten with the dock, so that a dock coming back under the same id does not
            // bring back a combination the user may since have given to something else.
            m_registry.removeAction(HotkeyNames::dock(id));
            m_registry.reset(HotkeyNames::dock(id));
        }
    }
    DockSwitcher &switcher = m_switcher;
    for (const DockProfile &dock : m_store.library().profiles) {
        m_registry.describe(HotkeyNames::dock(dock.id), dockDescription(dock.name));
    }
    for (const QUuid &id : docks) {
        if (!m_registeredIDs.contains(id)) {
            m_registry.define(HotkeyNames::dock(id));
            m_registry.setKeyUpAction(HotkeyNames::dock(id), [&switcher, id] {
                switcher.request(SwitchRequest::toDock(id, SwitchRequest::Source::shortcut),
                                 &HotkeyService::reportRefusal);
            });
        }
    }
    m_registeredIDs = ids;
}

} // namespace moorvane
